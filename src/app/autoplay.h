#pragma once
// The autoplay bot and the match simulator.
//
// The bot plays the player's side of the scene "batting" as a person would: it
// watches the ball move, sees the HUD and which buttons are shown, and acts only
// through the pointer: a swipe on the swipe panel, taps on the run and reset
// buttons, the bat-speed slider and the loft button. It never reads the game's
// private state. The scorer, which writes the ball-by-ball log, is separate and
// reads the match state as a scoreboard operator would.
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/screen_bot.h"
#include "platform/harness.h"

namespace app {

class BattingBot : ScreenBot {
  public:
    // One stroke played every ball (`--pin-stroke`): its bearing in degrees (0
    // straight back past the bowler, positive to the off side, up to 180 behind),
    // the loft and the bat slider's setting.
    struct PinnedStroke {
        float bearing = 0;
        bool lofted = false;
        float power = 0.5f;
    };
    static constexpr float kMostPinnedBearing = 180.0f;

    BattingBot(platform::Runtime& runtime, BotSettings settings);
    // Plays that stroke every ball, with the bot's own timing.
    void pin(const PinnedStroke& stroke);
    // Looks at the scene and queues this frame's input; call before each frame.
    void act();

    int swipes() const { return swipes_; }
    int manualResets() const { return manualResets_; }
    int runPresses() const { return runPresses_; }
    // Swipes played with the bat slider or the loft not as the bot had set out to set them.
    int offPlanSwipes() const { return offPlanSwipes_; }

  private:
    struct Seen {
        bool ballSeen = false;
        platform::Vec3 position{0.0f};
        platform::Vec3 velocity{0.0f};
    };
    void look();
    void newDelivery();
    // The stroke a batsman plays at the ball he has seen: by its length and line.
    float strokeForTheBall();
    // That stroke turned a little into the nearest gap in the field he can see.
    float intoTheGap(float bearing) const;
    void swipe();
    bool speedAsPlanned() const;
    // Seconds until a fielder can have the ball, as the bot reads the chase.
    float secondsUntilFielded() const;
    bool loftAsPlanned() const;

    Seen seen_;
    platform::Vec3 lastPosition_{0.0f};
    bool hadLastPosition_ = false;
    float sinceMoved_ = 0;  // seconds of frames since the ball last moved

    // This delivery's plan.
    bool panelWasShown_ = false;
    bool swung_ = false;
    float timingError_ = 0;      // seconds: positive swipes late
    float timingSpread_ = 0;     // this delivery's draw, in spreads of the bot's timing
    float runMisjudgement_ = 0;  // seconds this delivery's calls are off by (+ too careful)
    float releasePace_ = 0;      // the ball's speed along the pitch as it left the hand
    float bouncedAtZ_ = -1;      // where the ball was seen to pitch, -1 before it has
    bool choosesByTheBall_ = true;
    bool pinned_ = false;
    PinnedStroke pinnedStroke_;
    float randomMoment_ = 0;  // skill 0: seconds after the release
    float sinceRelease_ = 0;
    float dragAngleDegrees_ = 0;  // direction of the swipe on the screen
    bool wantsLoft_ = false;
    bool loftedNow_ = false;  // what the loft button has been set to, as the bot remembers it
    float batSpeedSetting_ = 0.5f;
    int runsAsked_ = 0;
    float runButtonSeenFor_ = 0;
    float resetSeenFor_ = 0;
    float coachSeenFor_ = 0;
    bool releaseUp_ = false;

    int swipes_ = 0;
    int manualResets_ = 0;
    int runPresses_ = 0;
    int offPlanSwipes_ = 0;
};

struct SimulationOptions {
    // --pin-stroke: the batting bot plays one stroke every ball.
    bool pinned = false;
    BattingBot::PinnedStroke pinnedPlan;
    // --bowl-at: the computer bowls every ball at one spot, type and speed (km/h).
    bool bowlingPinned = false;
    float bowlAtX = 0, bowlAtZ = 0, bowlAtKmh = 120.0f;
    int bowlAtType = 0;
    int overs = 2;
    int innings = 1;
    float skill = 1.0f;
    std::uint32_t seed = 1;
    bool printBalls = true;
    // A line of commentary after each ball's line.
    bool commentary = false;
    // Game seconds after which an innings counts as stuck; 0 gives a minute a delivery and ten to spare.
    double timeLimitSeconds = 0;
    // Called after every frame (tests check invariants with it).
    std::function<void(platform::Runtime&)> afterFrame;
};

struct InningsSummary {
    int runs = 0;
    int wickets = 0;
    int balls = 0;  // legal deliveries
    int deliveries = 0;
    int fours = 0;
    int sixes = 0;
    int extras = 0;
    int connected = 0;
    int manualResets = 0;
    // The batting bot's swipes with its controls not as it meant them.
    int offPlanSwipes = 0;
    int bowled = 0;
    int caughtByFielder = 0;
    int caughtByKeeper = 0;
    int runOuts = 0;
    int lbws = 0;
    int stumpings = 0;
    // Legal and wide deliveries by what they scored off the bat or in runs: 0 to 3.
    std::array<int, 4> byRuns{};
    // Connected strokes by the eight 45-degree sectors they went into (0 straight, 2 the
    // off side square, 4 behind the keeper, 6 the leg side square), lofted ones and catches.
    std::array<int, 8> loftedTo{};
    std::array<int, 8> caughtIn{};
    // Swipes by the grade the player was shown ("Perfect", "Edged", "Missed", ...).
    std::map<std::string, int> grades;
    // Deliveries that offered the reset only because nothing else settled them with the ball held.
    int heldBallResets = 0;
    double gameSeconds = 0;
    std::string endedIn;  // the scene the innings ended in
    // The innings ran into the simulator's time limit: a delivery never settled.
    bool timedOut = false;
    std::string stuckDelivery;  // "over.ball, released at N s" when it timed out
};

// "commentary: <line>" for the last delivery of innings `cardNumber`, after its log line.
void tellCommentary(std::FILE* out, int cardNumber);

// The summaries added up, for the balance line.
InningsSummary totalOf(const std::vector<InningsSummary>& summaries);
// The sector (0..7, see `loftedTo`) of a stroke leaving along `travel`.
int strokeSector(float travelX, float travelZ);
// The lofted strokes and catches of each sector, one line.
void printSectors(const InningsSummary& total, std::FILE* out);

// Reads --pin-stroke's BEARING,LOFT,POWER; false with `error` saying the bounds.
bool parsePinStroke(const std::string& text, BattingBot::PinnedStroke& stroke, std::string& error);

// Plays `options.innings` innings of the scene "batting" with the bot, each a
// fresh first innings; writes the log lines to `out` and returns the summaries.
std::vector<InningsSummary> simulateInnings(const SimulationOptions& options, std::FILE* out);

}  // namespace app
