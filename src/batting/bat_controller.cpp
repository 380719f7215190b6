/*
 * Turns the player's bat to the swipe and passes the stroke on to the ball. `BatSwipePanel` sets
 * `isBatSwinged` and calls `HitTheBall`; when the ball accepts the stroke, `onFrame` slides the
 * bat to the position stored there. `ResetBat` readies it for another swing.
 */
#include "batting/bat_controller.h"

#include <algorithm>

#include "batting/controller_script.h"
#include "platform/time.h"
#include "presentation/audio_manager_script.h"

namespace game {

platform::InstanceSlot<BatController> BatController::instance;

void BatController::onCreate() {
    instance = this;
}

void BatController::onStart() {
    defaultPosition = transform().position();
}

void BatController::onFrame() {
    platform::Vec3 position = transform().position();
    // `boundaryPointX` must not be negative: `std::clamp` needs its lower bound no greater than
    // its upper one.
    position.x = std::clamp(position.x, -boundaryPointX, boundaryPointX);
    transform().setPosition(position);
    if (isBatSwinged && ControllerScript::instance && ControllerScript::instance->isBallHit) {
        transform().setPosition(
            platform::moveTowards(transform().position(), ballsPositionAtHit, 20.0f * time().deltaTime()));
    }
}

void BatController::HitTheBall(float dragAngle) {
    if (!ball) {
        return;
    }
    const float ballZ = ball->transform().position().z;
    // Out of reach there is no sound, turn or stroke, yet the swing is spent, since the panel has
    // already set `isBatSwinged`.
    if (ballZ < batsmanReachLimitMin || ballZ > batsmanReachLimitMax) {
        return;
    }
    if (AudioManagerScript::instance) {
        AudioManagerScript::instance->PlayBatHitAudio();
    }
    ballsPositionAtHit = batet ? batet->position() : transform().position();
    platform::Vec3 angles = transform().eulerAngles();
    angles.y = dragAngle;
    transform().setEulerAngles(angles);
    if (ControllerScript::instance) {
        // Read after the turn above, so the vector follows the new angle; it also carries the tilt
        // set by `BatElevation`.
        ControllerScript::instance->HitTheBall(transform().forward(), batSpeed);
    }
}

void BatController::BatElevation(float value) {
    batElevation = value;
    platform::Vec3 angles = transform().eulerAngles();
    angles.x = value;
    transform().setEulerAngles(angles);
}

void BatController::ResetBat() {
    const platform::Vec3 angles = transform().eulerAngles();
    transform().setEulerAngles(platform::Vec3(angles.x, 0, 0));
    transform().setPosition(defaultPosition);
    isBatSwinged = false;
}

}  // namespace game
