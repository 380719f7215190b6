#pragma once
// The player's bat: turned by the swipe, it hands the stroke to the ball when the
// ball is within reach.
#include "batsmen/bat_base.h"
#include "batsmen/striker_charge.h"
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
        // Down the pitch, his reach goes with him.
        const float advance = StrikerCharge::instance ? StrikerCharge::instance->Advance() : 0.0f;
        const float ballZ = ball->transform().position().z + advance;
        return ballZ >= batsmanReachLimitMin && ballZ <= batsmanReachLimitMax;
    }
};

}  // namespace game
