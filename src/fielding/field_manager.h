#pragma once
// The practice prototype's own field roster: it hands its fielders the ball.
#include <vector>

#include "platform/behaviour.h"

namespace game {

class FieldManager : public platform::Behaviour {
  public:
    // Each entry carries a `Fielder`.
    std::vector<platform::GameObject*> fielders;
    platform::GameObject* ball = nullptr;
    bool hasReachedBall = false;

    // Gives every fielder the ball to chase at its normal speed.
    void SetBallForFielders(platform::GameObject* newBall);
    void ResetFielders() {}
};

}  // namespace game
