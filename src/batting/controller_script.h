#pragma once
// The delivered ball of the scene "batting": the computer's delivery, the
// shot timing zones, the stroke the player's bat asks for, and the reset
// between deliveries.
#include "batting/delivered_ball.h"

namespace game {

class ControllerScript : public DeliveredBall {
  public:
    static platform::InstanceSlot<ControllerScript> instance;

    float realWorldBallSpeed = 0;
    // The bounce angle in degrees; kept for display only.
    float angle = 0;
    float bb = 0;
    platform::Transform* hipo = nullptr;
    platform::Transform* men = nullptr;
    // The bowler's run-up is to be started after the pause.
    bool trow = false;
    // Seconds from the reset to the bowler starting his run-up.
    float runUpDelay = 4.0f;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysics() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void onTriggerEnter(platform::Collider& other) override;

    void ThrowBall();
    void HitTheBall(platform::Vec3 hitDirection, float batSpeed);
    void ResetBall();
    void keepball();

    platform::Routine Waitthree();
};

}  // namespace game
