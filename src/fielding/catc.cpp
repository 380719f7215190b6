/*
 * Steps its object toward `impactPos` each frame, at `speed` units a second.
 */
#include "fielding/catc.h"

#include "platform/time.h"

namespace game {

namespace {
// Zero counts as positive.
bool positive(float z) {
    return z >= 0;
}
}  // namespace

void Catc::onFrame() {
    if (!ball) {
        return;
    }
    const platform::Vec3 here = transform().position();
    // An object at z = 0 follows a point at z = 4 but ignores one at z = -4.
    if (positive(ball->impactPos.z) != positive(here.z)) {
        return;
    }
    transform().setPosition(platform::moveTowards(here, ball->impactPos, speed * time().deltaTime()));
}

}  // namespace game
