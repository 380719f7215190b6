#pragma once
// The bowling side of autoplay: a bot that bowls the player's deliveries in the
// scene "balling" as a person would, and the simulator that plays innings with it.
//
// The bot sees what a player sees (the pitch marker and the bowler on the pitch,
// the ball-type picture, the speed slider, which buttons are shown) and acts only
// through the pointer: a drag on the marker's surface, taps on the slider, the
// ball-type button, "Bowl" and the reset button. It never reads the game's state.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "platform/runtime.h"

namespace app {

class BowlingBot : ScreenBot {
  public:
    BowlingBot(platform::Runtime& runtime, BotSettings settings);
    // Looks at the scene and queues this frame's input; call before each frame.
    void act();

    int deliveriesBowled() const { return bowled_; }
    int manualResets() const { return manualResets_; }

    // Where a bot of this skill aims: line (x) and length (z) on the pitch.
    struct Plan {
        float x = 0;
        float z = 0;
        float speed = 0.5f;  // the slider's value, 0 to 1
        int type = 0;        // 0 straight, 1 and 2 spin
    };
    // Every delivery from now on is this one.
    void pin(const Plan& plan) {
        pinned_ = true;
        pinnedPlan_ = plan;
    }

  private:
    bool pinned_ = false;
    Plan pinnedPlan_;
    enum class Phase { waiting, choosing, bowling, inPlay };
    Plan choose();
    bool ready() const;
    // Presses the reset button once it has shown for a while.
    void pressResetWhenDue(float frame);
    int typeShown() const;

    Phase phase_ = Phase::waiting;
    Plan plan_;
    float readyFor_ = 0;
    float pause_ = 0;
    int dragTries_ = 0;
    int typeTaps_ = 0;
    bool speedSet_ = false;
    float inPlayFor_ = 0;
    float resetShownFor_ = 0;
    int bowled_ = 0;
    int manualResets_ = 0;
};

// The batting simulator's options, and the tournament's loft floor.
struct BallingSimulationOptions : SimulationOptions {
    // The computer's lowest loft in degrees, as a tournament match sets it; below 0: a quick match.
    float floor = -1;
    // A pinned delivery (`--bowl-at`): every ball is bowled there.
    bool pinned = false;
    BowlingBot::Plan pinnedPlan;
};

// The bounds of `--bowl-at`: the marker's, the three ball types, the speed shown in km/h.
struct BowlAtBounds {
    float minimumX, maximumX, minimumZ, maximumZ;
    float minimumKmph, maximumKmph;
};
BowlAtBounds bowlAtBounds();
// Reads "X,Z,TYPE,SPEED" into a plan; false with a message naming the bound broken.
bool parseBowlAt(const std::string& text, BowlingBot::Plan& plan, std::string& error);

// Plays `options.innings` innings of the scene "balling" with the bowling bot,
// each a fresh first innings; writes the log lines to `out` and returns the summaries.
std::vector<InningsSummary> simulateBallingInnings(const BallingSimulationOptions& options, std::FILE* out);

}  // namespace app
