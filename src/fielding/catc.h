#pragma once
// Moves its object toward the predicted landing point while both lie on the
// same side of z = 0.
#include "fielding/predict.h"
#include "platform/behaviour.h"

namespace game {

class Catc : public platform::Behaviour {
  public:
    Predict* ball = nullptr;
    float speed = 5;

    void onFrame() override;
};

}  // namespace game
