#pragma once
// The delivered ball of the scene "batting": the computer's delivery, the
// shot timing zones, the stroke the player's bat asks for, and the reset
// between deliveries.
#include "batting/delivered_ball.h"
#include "batting/stroke_judgement.h"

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
    // Timing and the ball decide how a stroke comes off (the game's rule). Off, the
    // ball leaves along the bat's facing at the stroke's full speed: the plain
    // stroke that the fielding, boundary and umpiring scenarios are told with.
    bool judgesStrokes = true;
    // The last stroke that connected: what the player asked for and what came of
    // it. The computer bowler reads them to learn what the player keeps doing.
    StrokeAttempt lastAttempt;
    StrokeResult lastStroke;
    // Strokes that connected so far in this scene.
    long strokesMade = 0;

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
