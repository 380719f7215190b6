/*
 * Disables `beet` when a collider tagged "Ball" leaves the trigger; nothing here enables it again.
 */
#include "match/fidummy.h"

namespace game {

platform::InstanceSlot<Fidummy> Fidummy::instance;

void Fidummy::onCreate() {
    instance = this;
}

void Fidummy::onTriggerExit(platform::Collider& other) {
    if (other.gameObject().compareTag("Ball") && beet) {
        beet->setEnabled(false);
    }
}

}  // namespace game
