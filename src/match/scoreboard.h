#pragma once
// The match as a scoreboard shows it and where the delivery in play stands, read
// only: for the monkey, the simulator and tests, which must not reach into the
// behaviours' own flags to learn either.
#include <optional>

#include "match/innings.h"
#include "platform/runtime.h"

namespace game {

struct Scoreboard {
    Innings innings = Innings::batting;
    int runs = 0;  // the batting side's
    int wickets = 0;
    int legalBalls = 0;  // deliveries that count, as the over display shows them
    int length = 0;      // the innings' length in balls
};

// The running innings' board, or nothing outside the two innings scenes.
std::optional<Scoreboard> readScoreboard(const platform::Runtime& runtime);

enum class DeliveryPhase {
    none,      // no innings scene running
    reset,     // put back; the pause before the run-up
    waiting,   // the bowler is running in
    inFlight,  // released, nothing has decided it yet
    settling,  // decided (taken, wide, wicket, boundary); its reset is on the way
};

DeliveryPhase deliveryPhase(const platform::Runtime& runtime);
const char* describe(DeliveryPhase phase);

}  // namespace game
