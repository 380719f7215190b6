#include "fielding/return_aim.h"

#include <algorithm>

namespace game {

void ReturnAim::onPhysics() {
    if (!fielder || !bowler) {
        return;
    }
    const platform::Vec3 from = fielder->position();
    const platform::Vec3 to = bowler->position();
    platform::Vec3 away(to.x - from.x, 0, to.z - from.z);
    const float distance = glm::length(away);
    if (distance <= 0) {
        return;
    }
    away /= distance;
    // Landing at four fifths of (distance + past) should leave kLandShort to go.
    const float past = std::max(kLandShort, (distance - 5.0f * kLandShort) / 4.0f);
    transform().setPosition(platform::Vec3(to.x, 0, to.z) + away * past);
}

}  // namespace game
