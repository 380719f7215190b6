/*
 * Latches `outside` once the marker overlaps a collider tagged "stadium"; no method here sets it
 * back.
 */
#include "match/targtrig.h"

namespace game {

platform::InstanceSlot<Targtrig> Targtrig::instance;

void Targtrig::onStart() {
    instance = this;
    defaultPosition = transform().position();
}

void Targtrig::onTriggerStay(platform::Collider& other) {
    if (other.gameObject().compareTag("stadium")) {
        outside = true;
    }
}

}  // namespace game
