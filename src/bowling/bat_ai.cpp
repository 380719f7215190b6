#include "bowling/bat_ai.h"

#include "bowling/ball_controller.h"
#include "bowling/controller.h"
#include "menus/forwarder.h"
#include "platform/random.h"

namespace game {

platform::InstanceSlot<BatAi> BatAi::instance;
bool BatAi::Cup = false;

void BatAi::onCreate() {
    instance = this;
}

void BatAi::onStart() {
    instance = this;
    // A scene opened on its own has no settings object: it plays as a quick match.
    Cup = Forwarder::instance && Forwarder::instance->Cup;
}

void BatAi::Batit() {
    platform::Random& random = platform::random();
    timings = random.integer(0, kTimings);
    if (BallController::instance) {
        BallController::instance->timing = timings;
    }
    drangangle = random.real(kMinimumAngle, kMaximumAngle);
    if (BallController::instance) {
        BallController::instance->angles = drangangle;
    }
    const float floor = Cup && Forwarder::instance ? Forwarder::instance->min : 0.0f;
    elevation = random.real(floor, kMaximumElevation);
    if (Controller::instance) {
        Controller::instance->BatElevation(elevation);
    }
}

}  // namespace game
