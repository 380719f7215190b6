/*
 * Matches the collided object by name, not by tag, and has the runtime destroy it.
 */
#include "match/dg.h"

#include "platform/runtime.h"

namespace game {

void dg::onCollisionEnter(const platform::Collision& collision) {
    if (collision.other && collision.other->name() == "ball") {
        runtime().destroy(*collision.other);
    }
}

}  // namespace game
