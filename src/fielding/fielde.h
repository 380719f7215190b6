#pragma once
// The fielder of the scene "batting" (the player bats): its rows of the
// fielders' table of differences. The fielder itself is told in fielder_base.h.
#include "fielding/fielder_base.h"

namespace game {

struct FieldeRows {
    static constexpr Innings innings = Innings::batting;
    // A catch: the struck ball has touched neither the ground nor the pitch.
    static bool isCatch(int contacts) { return contacts == 0; }
    // A thrower whose last run went to the marker faces it again until the reset.
    static constexpr bool clearsPointAtTake = false;
    // The field runs at two speeds: its own, and full tilt (maxSpeed) to fetch a ball nobody is near.
    static constexpr bool sprintsToFetch = true;
    // The nearest fielder runs at once for a catch coming down within his reach.
    static constexpr bool runsForACatchInReach = true;
    static constexpr bool treLogsAndHidesWicket = true;
};

class Fielde : public FielderBase<Fielde, FieldeRows> {};

}  // namespace game
