/*
 * Tracks whether the object tagged "Ball" is inside the volume through the enter and exit events;
 * the tag test guards inimpact but not the switching off of beet.
 */
#include "match/perfect.h"

namespace game {

platform::InstanceSlot<perfect> perfect::instance;

void perfect::onCreate() {
    instance = this;
}

void perfect::onTriggerEnter(platform::Collider& other) {
    if (other.gameObject().compareTag("Ball")) {
        inimpact = true;
    }
}

void perfect::onTriggerExit(platform::Collider& other) {
    if (other.gameObject().compareTag("Ball")) {
        inimpact = false;
    }
    if (beet) {
        beet->setEnabled(false);
    }
}

}  // namespace game
