#pragma once
// The player's bat: turned by the swipe, it hands the stroke to the ball when the
// ball is within reach.
#include "batsmen/bat_base.h"
#include "batting/controller_script.h"

namespace game {

class BatController : public BatBase<BatController, ControllerScript> {
  public:
    platform::GameObject* ball = nullptr;
    float batsmanReachLimitMin = 0;
    float batsmanReachLimitMax = 0;

    bool ballWithinReach() const {
        if (!ball) {
            return false;
        }
        const float ballZ = ball->transform().position().z;
        return ballZ >= batsmanReachLimitMin && ballZ <= batsmanReachLimitMax;
    }
};

}  // namespace game
