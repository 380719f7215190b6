/*
 * Marks the bat as having hit, even when it has no collider to switch off.
 */
#include "fielding/bat.h"

namespace game {

void Bat::AfterBallHit() {
    if (auto* collider = gameObject().getComponent<platform::Collider>()) {
        collider->setEnabled(false);
    }
    hasHit = true;
}

}  // namespace game
