/*
 * Mirrors the waiting bowler across x = 0 and makes that his new rest position: x 0.8 becomes
 * -0.8.
 */
#include "bowling/ball.h"

namespace game {

void ball::SwitchSide() {
    if (isBallThrown) {
        return;
    }
    const platform::Vec3 position = transform().position();
    transform().setPosition(platform::Vec3(-position.x, position.y, position.z));
    defaultPosition = transform().position();
    startposition = defaultPosition;
}

}  // namespace game
