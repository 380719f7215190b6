/*
 * Releases the delivery when a collider tagged "Bowler" enters: `dball` is hidden, `bball` shown
 * and the ball thrown.
 */
#include "batting/trigge.h"

#include "batting/controller_script.h"

namespace game {

platform::InstanceSlot<trigge> trigge::instance;

void trigge::onStart() {
    instance = this;
}

void trigge::onTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().compareTag("Bowler")) {
        return;
    }
    if (dball) {
        dball->setActive(false);
    }
    if (bball) {
        bball->setActive(true);
    }
    if (ControllerScript::instance) {
        ControllerScript::instance->ThrowBall();
    }
    // The routine waits on its own, so `thrown` is set two seconds after the release without
    // holding up this handler.
    startRoutine("Waitthreese", Waitthreese());
}

platform::Routine trigge::Waitthreese() {
    co_await platform::waitSeconds(2);
    thrown = true;
}

}  // namespace game
