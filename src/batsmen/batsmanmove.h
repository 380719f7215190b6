#pragma once
// The striker of both innings scenes: the shot animation chosen by the stroke
// angle, running between the wickets with the non-striker, the run-out judged
// as they run, and crediting the runs at the reset.
//
// Running is one set of operations for both innings: the player's RUN control
// (`Run`, which does what `NextPress` says) and the computer's decision call
// the same `StartRun` and `TurnBack`.
#include <array>

#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

// What one press of the RUN control does now.
enum class RunPress { None, Start, TurnBack };

class Batsmanmove : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Batsmanmove> instance;

    // Running speed between the wickets, units per second.
    static constexpr float kRunSpeed = 10.0f;
    // Beyond this distance from the striker a struck ball allows a run.
    static constexpr float kRunDistance = 20.0f;
    // A pitching target beyond this z is pitched up to the batsman.
    static constexpr float kPitchedUpZ = 13.5f;
    // The most runs the batsmen run on one delivery.
    static constexpr int kMostRuns = 3;
    // A fielded ball this near a wicket (level distance) breaks it: a direct hit,
    // or a fielder taking it by the stumps.
    static constexpr float kBreakReach = 1.5f;
    // Below the bails' height, with the ball's radius.
    static constexpr float kStumpsTop = 0.85f;
    // A ball taken at the stumps breaks them this long after the take.
    static constexpr double kGatherSeconds = 0.3;
    // A batsman this near his crease has made his ground: a bat's length and a stretch.
    static constexpr float kGroundReach = 2.0f;
    // The computer's own rule, until its batsman decides: another run only while
    // the ball is unfielded and at least this far from both wickets.
    static constexpr float kSafeDistance = 40.0f;

    int cont = 0;                          // the run under way or last started on this delivery (1..3)
    platform::Transform* creas = nullptr;  // the striker's own crease
    platform::Transform* mark = nullptr;   // the pitching target
    platform::Animator* batting = nullptr;
    platform::Vec3 startp{0.0f};
    platform::Vec3 startpo{0.0f};
    platform::Quat start{1, 0, 0, 0};
    bool ran = false;                       // scene "batting": a run was started on this delivery
    platform::Transform* crease = nullptr;  // the crease at the other end
    platform::Transform* bats = nullptr;
    float distance = 0;
    platform::Transform* ba = nullptr;   // the delivered ball
    platform::GameObject* fg = nullptr;  // the run button
    bool airun = false;                  // scene "balling": a run was started on this delivery
    int poi = 0;                         // runs completed on this delivery
    // The two wickets' middle stumps: the striker's and the bowler's.
    platform::Vec3 ownWicket{0.0f};
    platform::Vec3 farWicket{0.0f};
    // Scene "balling": the striker makes the computer's running decision himself.
    // The computer's batsman clears it and calls `StartRun` and `TurnBack` instead.
    bool decidesOwnRuns = true;

    void onStart() override;
    void onFrame() override;

    void Batanim(float dragAngle);
    // The RUN control: does what `NextPress` says.
    void Run();
    void Rese();
    void Moveright();
    void Moveleft();
    void CheckDistanceFromBall();

    // --- running ---
    // A run may be started now (or taken up again after turning back).
    bool CanStartRun() const;
    // Both batsmen set off for the other end; false if no run may start.
    bool StartRun();
    // Both go back to the ends they left; the run in progress does not count.
    bool TurnBack();
    RunPress NextPress() const;
    // Someone is out of his ground.
    bool Running() const { return running_; }
    // Running to the other end, not back.
    bool RunningForwards() const { return running_ && target_ != end_; }
    int RunsCompleted() const { return poi; }
    // Units the runner still has to go to his ground (0 in his ground).
    float RunRemaining() const;
    // Crease to crease.
    float RunLength() const;
    // This delivery ended in a run-out; the striker was the one out.
    bool RunOut() const { return runOut_; }
    bool StrikerRunOut() const { return runOut_ && strikerOut_; }

  private:
    bool flagged() const;
    bool runTowards(const platform::Transform* target, float yaw);
    const platform::Transform* targetCrease() const { return target_ == 0 ? creas : crease; }
    void sendNonStriker();
    // Where the fielded ball is at the wicket of `end` (0 the striker's, 1 the bowler's):
    // held there by the bowler, the keeper or a fielder, or hitting the stumps.
    enum class AtWicket { No, Held, Hit };
    AtWicket ballAtWicket(int end) const;
    // Units the batsman running to `end` still has to go.
    float runnerRemaining(int end) const;
    void judgeRunOut();
    void decideComputerRun();

    // The end the striker last made his ground at (0 his own, 1 the other) and the end he runs to.
    int end_ = 0;
    int target_ = 0;
    bool running_ = false;
    // The struck ball has been far enough away for a run.
    bool offered_ = false;
    // A dismissal or a boundary was seen on this delivery: nothing more is run or credited here.
    bool settled_ = false;
    bool runOut_ = false;
    bool strikerOut_ = false;
    // When the ball was first held at each wicket on this delivery (-1: not held).
    std::array<double, 2> heldSince_{-1, -1};
};

}  // namespace game
