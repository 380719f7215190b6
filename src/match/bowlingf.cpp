/*
 * Looks up the animator on `thob` at start and clears its "runing" bool on a trigger entry,
 * whatever entered.
 */
#include "match/bowlingf.h"

namespace game {

platform::InstanceSlot<bowlingf> bowlingf::instance;

void bowlingf::onStart() {
    instance = this;
    otherAnimator = thob ? thob->getComponent<platform::Animator>() : nullptr;
}

void bowlingf::onTriggerEnter(platform::Collider& /*other*/) {
    if (otherAnimator) {
        otherAnimator->setBool("runing", false);
    }
}

}  // namespace game
