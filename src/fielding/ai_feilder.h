#pragma once
// A plainer fielder for the scene "balling": no landing marker. It runs straight
// at a struck ball 10-25 units away, shifts sideways at its own depth under a
// lofted ball nearer than 10, takes the ball within 3 (a catch before any ground
// or pitch contact), throws it straight to the bowler 1.5 s later and stands at
// its place again 2 s after the throw. It is not on the field roster and nothing
// resets it from outside: it goes back to its place by itself.
#include "fielding/feildset.h"
#include "fielding/predict.h"
#include "fielding/test_throw.h"
#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/runtime.h"

namespace game {

class AiFeilder : public platform::Behaviour {
  public:
    static inline platform::InstanceSlot<AiFeilder> instance;

    // Chase band, take distance and the throw's timing.
    static constexpr float kNearDistance = 10.0f;
    static constexpr float kChaseDistance = 25.0f;
    static constexpr float kTakeDistance = 3.0f;
    static constexpr float kFarDistance = 60.0f;
    static constexpr float kSpeedGrowthBand = 50.0f;
    static constexpr float kFarSpeed = 1.0f;
    static constexpr float kWalkBackSpeed = 15.0f;
    static constexpr double kHoldBeforeThrow = 1.5;
    static constexpr float kThrowSeconds = 2.0f;
    static constexpr double kBackAtPlaceAfterThrow = 2.0;

    TestThrow* bat = nullptr;
    platform::GameObject* dball = nullptr;  // the ball as seen while free
    platform::GameObject* bball = nullptr;  // the ball as seen in this fielder's hand
    TestThrow* throwScript = nullptr;
    feildset* fm = nullptr;
    platform::Animator* feild = nullptr;
    bool holder = false;
    Predict* bal = nullptr;
    platform::GameObject* wicket = nullptr;  // the dismissal indicator shown at a catch
    float speed = 0;
    float maxSpeed = 0;
    platform::Transform* ball = nullptr;
    platform::Transform* bowler = nullptr;
    platform::Transform* keep = nullptr;  // the hand point
    float distance = 0;
    platform::Vec3 startpos{0.0f};
    bool Reached = false;
    bool dont = false;
    float startY = 0;
    float startSpeed = 0;
    platform::GameObject* pos = nullptr;
    bool ballInRange = false;
    bool throwToBowler = false;
    // The arm, units a second across the ground; 0 for the plain two-second throw.
    float throwSpeed = 0;

    void onCreate() override;
    void onStart() override;
    void onPhysics() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

    void CheckDistanceFromBall();
    void FollowBall();
    void Adj();
    void ReachBall();
    void Tre();
    void ResetField();
    void ResetSpeed() { speed = startSpeed; }
    void ResetStatus() {}

    platform::Routine Waitthreesec();
    platform::Routine Waitthree();

  private:
    void ThrowToBowler();
    void SetFielderSpeed() { speed = 5 + (distance - 5) / 40 * 15; }

    void moveTo(platform::Vec3 position) { transform().setPosition(position); }
    void face(platform::Vec3 target);
    bool isBowler() const { return gameObject().compareTag("Bowler"); }

    // The delivery reset count at the take: a take cut short by a reset must not
    // throw the next delivery's ball.
    unsigned long resetsAtTake_ = 0;
};

}  // namespace game
