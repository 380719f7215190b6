/*
 * Draws the computer's next delivery at random. `Setmark` moves the marker and passes speed and
 * type to `ControllerScript`; it has to run before the release, because the launch aims at the
 * marker.
 */
#include "batting/balai.h"

#include "batting/controller_script.h"
#include "platform/random.h"

namespace game {

platform::InstanceSlot<balai> balai::instance;

void balai::onCreate() {
    instance = this;
    runtime().input().setMultiTouchEnabled(false);
    scaleDownDragBy = 0.05f;
}

void balai::Setmark() {
    platform::Random& random = platform::random();
    const float x = random.real(kMinimumTargetX, kMaximumTargetX);
    // The range spans `Batsmanmove::kPitchedUpZ` (13.5), so targets from 11.4 up to there are
    // short and those beyond it, up to 19, are pitched up.
    const float z = random.real(kMinimumTargetZ, kMaximumTargetZ);
    if (marker) {
        marker->transform().setPosition(platform::Vec3(x, 0, z));
    }
    ingameBallSpeed = random.real(kMinimumBallSpeed, kMaximumBallSpeed);
    // The computer bowls straight balls and one kind of spin.
    type = random.integer(0, 2);
    if (ControllerScript::instance) {
        ControllerScript::instance->BallSpeed(ingameBallSpeed);
        ControllerScript::instance->BallType(type);
    }
}

}  // namespace game
