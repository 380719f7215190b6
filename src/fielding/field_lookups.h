#pragma once
// What every fielder and keeper looks up in its scene at the first frame.
#include "fielding/feildset.h"
#include "fielding/test_throw.h"
#include "platform/runtime.h"

namespace game {

// The bowler (the object tagged "Bowler"), the ball's throw rule (on the object
// tagged "Ball") and the field roster (the object named "FieldManager"). A
// reference whose object is missing is left as it was.
inline void findFieldingObjects(platform::Runtime& world, platform::Transform*& bowler, TestThrow*& bat,
                                feildset*& fm) {
    if (platform::GameObject* bowlerObject = world.findWithTag("Bowler")) {
        bowler = &bowlerObject->transform();
    }
    if (platform::GameObject* ballObject = world.findWithTag("Ball")) {
        bat = ballObject->getComponent<TestThrow>();
    }
    if (platform::GameObject* roster = world.find("FieldManager")) {
        fm = roster->getComponent<feildset>();
    }
}

}  // namespace game
