#pragma once
// What the delivered balls of the two innings scenes share: the straight flight
// at the pitching target, the bounce with its spin, the stroke handed over at the
// crease line, the stump hit, the over display's counters and the parts of the
// reset they have in common. `ControllerScript` is the ball of "batting".
#include <string>

#include "match/innings.h"
#include "match/lbw.h"
#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace game {

class feildset;

// Where the segment from `from` to `to` first enters the box, as a share of its
// length (0 when it starts inside); false when it misses the box.
bool segmentEntersBox(platform::Vec3 from, platform::Vec3 to, platform::Vec3 low, platform::Vec3 high,
                      float& share);

class DeliveredBall : public platform::Behaviour {
  public:
    // The crease line at which a pending stroke is applied.
    static constexpr float kCreaseLineZ = 17.5f;
    // A striker this near the crease line stands at it.
    static constexpr float kCreaseStanceSlack = 0.5f;

    // The running innings' delivered ball, or nullptr.
    static DeliveredBall* of(Innings innings);

    // --- scene values ---
    platform::GameObject* marker = nullptr;  // the pitching target
    platform::GameObject* ball = nullptr;    // the ball's own object, watched and placed at the stroke
    // Makes an inert copy of `ball` for the trajectory markers.
    platform::ObjectTemplate trajectoryMarker;
    float bounceScalar = 0;
    float spinScalar = 0;
    platform::GameObject* trajectoryHolder = nullptr;
    platform::GameObject* wicket = nullptr;  // the dismissal indicator
    platform::GameObject* retbu = nullptr;   // the manual reset button
    feildset* fm = nullptr;
    // The two timing gauges; their ranges hold the grades (up to 1.2 and 2).
    platform::Slider* slide = nullptr;
    platform::Slider* slid = nullptr;
    platform::Transform* batter = nullptr;  // the striker; its z is the crease line at the stroke
    platform::GameObject* sta = nullptr;    // shown when the ball is struck
    platform::GameObject* wave = nullptr;   // shown when the stroke's impulse is applied
    platform::GameObject* wide = nullptr;   // the wide volume
    // The striker's pads as he stands to the ball or plays at it: a box about this
    // offset from the striker's position. A ball that would cross it before any bat
    // touched it has struck the pads.
    platform::Vec3 padCenter{0.0f};
    platform::Vec3 padSize{0.0f};
    // The striker's stumps, for the leg-before reading.
    WicketLine wicketLine;

    // --- state ---
    platform::Vec3 defaultPosition{0.0f};
    float ballSpeed = 0;
    int ballType = 0;
    bool change = false;
    platform::Vec3 startPosition{0.0f};
    platform::Vec3 targetPosition{0.0f};
    platform::Vec3 direction{0.0f};
    platform::RigidBody* rb = nullptr;
    float spinBy = 0;
    float mybat = 0;
    bool toed = false;
    bool setball = false;
    bool keepit = false;
    bool reseted = true;
    bool firstBounce = false;
    bool isBallThrown = false;
    bool isBallHit = false;
    bool isTrajectoryEnabled = false;
    bool touched = false;
    int teover = 0;
    bool notwide = false;
    int only = 0;
    int fstdigit = 0;
    bool stupo = false;
    bool some = false;
    // The stroke came off the edge: it flies on low behind the wicket, close to the
    // ball's own line. Only such a ball is the keeper's catch; a stroke along the
    // ground, one lofted over him, or one played square never is.
    bool edged = false;
    // The share of the stroke's full speed the ball leaves the bat with (1 unless
    // the innings judges its strokes).
    float strokePower = 1.0f;
    // Where the ball first pitched on this delivery (while `firstBounce` is set).
    platform::Vec3 pitchedAt{0.0f};
    // The ball struck the pads on this delivery, and the umpire's reading of it.
    bool padded = false;
    LbwPath lbw;

    void BallSpeed(float value) { ballSpeed = value; }
    void BallType(int value) { ballType = value; }
    bool IsBallThrown() const { return isBallThrown; }
    bool IsTrajectoryEnabled() const { return isTrajectoryEnabled; }
    void IsTrajectoryEnabled(bool value) { isTrajectoryEnabled = value; }
    bool IsBallHit() const { return isBallHit; }

    // Whether a stroke leaving the bat along `travel` is an edge (see `edged`).
    static bool IsEdge(platform::Vec3 travel);
    // Half-width of the arc behind the stumps an edge flies into, and its rise off
    // the bat: at least a ground stroke's (played down, or nearly flat), at most a
    // thick edge's; above that it is a stroke lofted over the keeper.
    static constexpr float kEdgeArcDegrees = 20.0f;
    static constexpr float kEdgeMinimumRiseDegrees = 3.0f;
    static constexpr float kEdgeHighestRiseDegrees = 25.0f;

    // Stops the ball where it is; gravity stays as it was.
    void Stopball();
    // Mirrors the rest position across x = 0: the bowler delivers from the other side.
    void SwitchSide();

  protected:
    void claimInningsSlot(Innings innings);
    // First frame: the rest position and the ball's body.
    void takeRestPosition();
    // The straight flight, gravity off, at the target's position of this moment.
    void launchAtMarker();
    // The sideways part of the bounce by ball type.
    void chooseSpin();
    // The first pitch contact: gravity on and the new direction's impulse on top
    // of what the physical bounce left.
    void turnOffThePitch();
    // The ball struck a stump: the stump falls and the dismissal is raised.
    void knockStump(platform::GameObject& stump);
    // Before a physics step: the pads' swept test along the step about to be made.
    // A ball that struck them is deadened and turned off the stumps' line; the
    // umpire's reading is kept, and a leg-before raised.
    void watchPads();
    // A swing already due on the step the pads would be met: played first, so a
    // late stroke is not lost to the pads between two physics steps. `padShare`
    // is how far along the step the pads are met.
    virtual void swingBeforePads(platform::Vec3 from, platform::Vec3 to, float padShare) {
        (void)from;
        (void)to;
        (void)padShare;
    }
    void forgetPads();
    // Judges the stroke about to be applied against `direction` (the bat's facing).
    void judgeEdge() { edged = IsEdge(-direction); }
    // Applies a pending stroke once the ball has reached the crease line.
    void handOverStroke();
    void layTrajectoryMarker();
    void removeTrajectoryMarkers();
    // Counts a settled legal delivery once, however often it is reset.
    void advanceOverDisplay();
    // At the reset of the innings' last counted ball.
    void markLastBall();
    void showGrade(float slidValue, float slideValue, const char* logLine, const char* zoneTag);
    void addDeliveryToOver();
    // Switches the wide volume's trigger, not its object: the wide's signal and
    // reset run as routines on that object and must outlive a switched-off volume.
    void switchWideVolume(bool on);
    // A called wide is a dead ball for the bat: a wide and a stroke never both settle one delivery.
    // So is a ball that struck the pads: it was past the bat.
    bool deadForTheBat() const { return notwide || padded; }
    // At the release: counts the delivery and starts the watch that offers the manual reset.
    void watchSettling();

    // 4 s after the release an unsettled delivery waits 4 s more; then, with the
    // ball not taken, it offers the manual reset. Still unsettled
    // `kHeldBallResetSeconds` later, it offers it whoever has the ball.
    platform::Routine Waittoreset(long delivery);
    platform::Routine Waitt(long delivery);
    void offerManualReset();

  public:
    // Off the pads the ball keeps this share of its speed along the pitch and up,
    // and turns this fast to the side of the stumps it struck them on, so that it
    // runs on to the keeper clear of the stumps.
    static constexpr float kPadKeeps = 0.4f;
    static constexpr float kPadSideways = 3.5f;
    // At least this along the pitch, so that off the pads of a batsman down the
    // pitch it still runs on into the keeper's gloves.
    static constexpr float kPadRollOn = 12.0f;
    // A taken ball normally comes back within this; past it the delivery is stuck.
    static constexpr double kHeldBallResetSeconds = 6.0;
    // Releases so far, and how many of them needed the reset offered with the ball held.
    long deliveriesReleased = 0;
    long heldBallResetsOffered = 0;

  private:
    bool unsettled(long delivery) const { return !reseted && delivery == deliveriesReleased; }
};

}  // namespace game
