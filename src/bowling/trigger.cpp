#include "bowling/trigger.h"

#include "bowling/ball_controller.h"

namespace game {

platform::InstanceSlot<trigger> trigger::instance;

void trigger::onCreate() {
    instance = this;
}

void trigger::onStart() {
    instance = this;
}

void trigger::onTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().compareTag("Bowler")) {
        return;
    }
    if (dball) {
        dball->setActive(false);
    }
    if (bball) {
        bball->setActive(true);
    }
    if (BallController::instance) {
        BallController::instance->ThrowBall();
    }
    startRoutine("Waitthreese", Waitthreese());
}

void trigger::Clear() {
    // A reset within 2 s of the release would otherwise see the watch start during the next run-up.
    stopRoutine("Waitthreese");
    thrown = false;
}

platform::Routine trigger::Waitthreese() {
    co_await platform::waitSeconds(kWatchDelaySeconds);
    thrown = true;
}

}  // namespace game
