/*
 * Moves and turns the bat: each frame keeps it between the side limits, and on a swing sends the
 * ball off along the bat's forward direction. BatElevation has to come before HitTheBall, since
 * the pitch it sets is part of that direction.
 */
#include "bowling/controller.h"

#include <algorithm>

#include "bowling/ball_controller.h"
#include "platform/time.h"
#include "presentation/audio_manager_script.h"

namespace game {

platform::InstanceSlot<Controller> Controller::instance;

void Controller::onCreate() {
    instance = this;
}

void Controller::onStart() {
    defaultPosition = transform().position();
}

void Controller::onFrame() {
    platform::Vec3 position = transform().position();
    position.x = std::clamp(position.x, -boundaryPointX, boundaryPointX);
    transform().setPosition(position);
    // A swing alone does not move the bat; the follow waits until the ball reports the hit.
    if (isBatSwinged && BallController::instance && BallController::instance->isBallHit) {
        transform().setPosition(
            platform::moveTowards(transform().position(), ballsPositionAtHit, kFollowSpeed * time().deltaTime()));
    }
}

void Controller::BatElevation(float value) {
    batElevation = value;
    platform::Vec3 angles = transform().eulerAngles();
    angles.x = value;
    transform().setEulerAngles(angles);
}

void Controller::HitTheBall(float dragAngle) {
    // The bat sounds on every swing, hit or miss.
    if (AudioManagerScript::instance) {
        AudioManagerScript::instance->PlayBatHitAudio();
    }
    // Without a batet the target is the bat's own position at the swing.
    ballsPositionAtHit = batet ? batet->position() : transform().position();
    platform::Vec3 angles = transform().eulerAngles();
    angles.y = dragAngle;
    // The yaw must be applied before forward() is read below, or the ball would leave along the
    // old direction.
    transform().setEulerAngles(angles);
    if (BallController::instance) {
        BallController::instance->HitTheBall(transform().forward(), batSpeed);
    }
}

void Controller::ResetBat() {
    const platform::Vec3 angles = transform().eulerAngles();
    // Pitch is kept, so the last loft carries over to the next ball.
    transform().setEulerAngles(platform::Vec3(angles.x, 0, 0));
    transform().setPosition(defaultPosition);
    // Ends the follow in onFrame, which could otherwise pull the bat away from its default
    // position again.
    isBatSwinged = false;
}

}  // namespace game
