/*
 * Swaps views by switching mann and sec in opposite directions; either may be null, and the other
 * is still switched.
 */
#include "presentation/cam.h"

namespace game {

platform::InstanceSlot<Cam> Cam::instance;

void Cam::onStart() {
    instance = this;
}

void Cam::Notse() {
    if (mann) {
        mann->setActive(false);
    }
    if (sec) {
        sec->enabled = true;
    }
}

void Cam::See() {
    if (mann) {
        mann->setActive(true);
    }
    if (sec) {
        sec->enabled = false;
    }
}

}  // namespace game
