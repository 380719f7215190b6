/*
 * Slows a ball running on the outfield by taking a fixed amount off its horizontal speed at each
 * physics step, keeping its heading and its vertical speed.
 */
#include "batting/outfield_drag.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"

namespace game {

void OutfieldDrag::onStart() {
    body_ = gameObject().getComponent<platform::RigidBody>();
}

void OutfieldDrag::onPhysics() {
    if (!body_ || deceleration <= 0 || !body_->useGravity()) {
        return;
    }
    const platform::Vec3 at = transform().position();
    const bool onPitch = std::abs(at.x) <= pitchHalfWidth && at.z >= pitchStartZ && at.z <= pitchEndZ;
    if (at.y > groundHeight || onPitch) {
        return;
    }
    platform::Vec3 velocity = body_->velocity();
    const float along = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    // Also keeps the divisions below away from zero.
    if (along <= 0) {
        return;
    }
    // With a deceleration of 5 and a step of 0.02 s, 10 becomes 9.9. The floor of 0 stops the last
    // step from reversing the ball.
    const float slower = std::max(0.0f, along - deceleration * time().deltaTime());
    velocity.x *= slower / along;
    velocity.z *= slower / along;
    body_->setVelocity(velocity);
}

}  // namespace game
