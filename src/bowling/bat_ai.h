#pragma once
// The computer batsman's choices, made once per delivery at the release: it reads
// the ball (the line and length at the pitch point, the type and the speed) and
// the state of the match, picks a stroke that fits, and draws its timing, its
// direction, its loft and its power. The choices are random within what fits the
// ball, and drawn from the game's one seeded generator: the same seed gives the
// same innings.
#include <string_view>
#include <vector>

#include "platform/behaviour.h"

namespace game {

// The strokes the computer plays. A leave does not swing at all.
enum class Stroke { leave, defence, push, drive, cut, pull, glance, steer, edge, slog };
std::string_view strokeName(Stroke stroke);

// What the batsman sees of a delivery at the release.
struct BallReading {
    float pitchX = 0;   // the marker: line across (the off side is -x) ...
    float pitchZ = 0;   // ... and length along the pitch
    float creaseX = 0;  // where the ball will pass the crease, turn included
    int type = 0;       // 0 straight, 1 and 2 spin
    float speed = 0;    // in-game ball speed
};

// Where the match stands for the batting side, from the scoreboard.
struct MatchSituation {
    int ballsLeft = 60;
    int ballsInInnings = 60;
    int wicketsDown = 0;
    // Chasing: runs still needed to win; 0 in the first innings.
    int runsNeeded = 0;
    bool chasing = false;
};

// How good the opposing batsman is: 0 a novice, 1 the best.
struct BatsmanStrength {
    float skill = 0.5f;
    float floor = 0;  // the lowest loft in degrees
};

// Quick-match difficulties, as the quick-match screen offers and the settings keep them.
enum class Difficulty { easy = 0, medium = 1, hard = 2 };
inline constexpr const char* kDifficultySetting = "difficulty";
float skillOf(Difficulty difficulty);
// A tournament match's opponent: stronger with each stage, that is with each higher floor.
float skillForFloor(float floor);

// One delivery's decision.
struct StrokeDecision {
    Stroke stroke = Stroke::defence;
    int timing = 2;          // the timing zone: 0 early (misses) ... 3 good; kNoSwing leaves the ball
    float angle = 0;         // the bat's yaw, -270 to 90
    float elevation = 0;     // the loft in degrees, never below the floor
    float strokeSpeed = 20;  // how fast the ball leaves the bat, units per second
    // How the batsmen misjudge the time a run leaves them, in seconds (+ too bold).
    float runMisjudgement = 0;
};

// What the batsmen see while the ball is in play, for the call to run.
struct RunPicture {
    // Seconds until the fielding side can have the ball back at a wicket.
    float ballBackIn = 0;
    // Seconds the batsmen need to finish the run under way, or a new one.
    float runTakes = 0;
    // Of the run under way: the share of it already run (0 at the crease left).
    float runDone = 0;
    bool running = false;
    // Runs completed on this delivery, and the farthest share of the way to the
    // rope the ball has gone since the stroke.
    int runsMade = 0;
    float ballWentOut = 0;
};

// The call: start a run (true) or not, and, running, whether to turn back.
enum class RunCall { stay, run, turnBack };
RunCall callRun(const RunPicture& picture, float skill, float misjudgement);

class BatAi : public platform::Behaviour {
  public:
    static platform::InstanceSlot<BatAi> instance;
    // A tournament match: the loft's floor is the match's, from the settings object.
    static bool Cup;
    // The quick match's difficulty for this run; below 0 it is read from the settings.
    static int chosenDifficulty;

    static constexpr int kTimings = 4;  // "early", "nice", "perfect", "good"; never "late"
    // No timing zone has this value: the ball is left alone.
    static constexpr int kNoSwing = 9;
    static constexpr float kMinimumAngle = -270.0f;
    static constexpr float kMaximumAngle = 90.0f;
    static constexpr float kMaximumElevation = 45.0f;

    int timings = 0;
    float drangangle = 0;
    float elevation = 0;
    // This innings' opponent and the last delivery's decision, for tests and the log.
    BatsmanStrength strength;
    // Fielders on the field but off the roster (the scene's plainer mid-off): he
    // sees them as he sees the roster's, for his gaps and his runs.
    std::vector<const platform::GameObject*> offRoster;
    StrokeDecision last;

    void onCreate() override;
    void onStart() override;
    // The batsmen's running: the computer's call, each frame, through the striker's running operations.
    void onFrame() override;
    void Batit();

    // How soon the fielding side has the ball back at a wicket, as the batsmen
    // judge it; `heldFor`: how long a fielder has had it.
    static float ballBackIn(float heldFor);
    // How far the rope is from the striker along a bearing (0 straight, + off side).
    static float ropeDistance(float bearing);
    // Everyone in the field the batsman sees: the roster and whoever stands off it.
    static std::vector<const platform::GameObject*> fieldSeen();

    // The reading of the ball about to be released, and the match as it stands.
    static BallReading readBall();
    static MatchSituation readSituation();
    // The choice for one ball: pure, given the generator's draws.
    // The match's strength, as the striker's own batting makes it.
    BatsmanStrength facing() const;
    static StrokeDecision decide(const BallReading& ball, const MatchSituation& match,
                                 const BatsmanStrength& strength);
    // The quick match's difficulty: the chosen one, else the settings', else medium.
    static Difficulty quickMatchDifficulty();
    // The player's choice on the quick-match screen, kept in the settings for later runs.
    static void chooseQuickMatchDifficulty(Difficulty difficulty);

  private:
    double takenAt_ = -1;  // game time the ball was taken on this delivery, or -1
    float ballWentOut_ = 0;
};

}  // namespace game
