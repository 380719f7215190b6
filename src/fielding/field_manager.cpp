/*
 * Points the roster's fielders at a new ball and gives them back the speed recorded at their
 * start.
 */
#include "fielding/field_manager.h"

#include "fielding/fielder.h"

namespace game {

void FieldManager::SetBallForFielders(platform::GameObject* newBall) {
    hasReachedBall = false;
    for (platform::GameObject* entry : fielders) {
        if (Fielder* fielder = entry ? entry->getComponent<Fielder>() : nullptr) {
            // A null ball clears the pointer, and the fielder's chase check is then skipped.
            fielder->ball = newBall ? &newBall->transform() : nullptr;
            fielder->speed = fielder->startSpeed;
        }
    }
}

}  // namespace game
