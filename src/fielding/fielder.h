#pragma once
// The fielder of the scene "balling" (the player bowls), also the fielder of the
// prototype's roster. Its rows of the fielders' table of differences.
#include "fielding/fielder_base.h"

namespace game {

struct FielderRows {
    static constexpr Innings innings = Innings::balling;
    // Counted from the computer's stroke; a count never below zero makes this the
    // same catch as the batting fielder's.
    static bool isCatch(int contacts) { return contacts <= 0; }
    // The thrower faces the ball, not the marker, once back at its place.
    static constexpr bool clearsPointAtTake = true;
    // One speed for every run.
    static constexpr bool sprintsToFetch = false;
    // Only those near the ball run for a catch.
    static constexpr bool runsForACatchInReach = false;
    static constexpr bool treLogsAndHidesWicket = false;
};

class Fielder : public FielderBase<Fielder, FielderRows> {};

}  // namespace game
