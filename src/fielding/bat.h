#pragma once
// The practice prototype's bat, as the return-throw component on the ball sees
// it: the push a struck ball gets, and the bat's one hit per swing.
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class Bat : public platform::Behaviour {
  public:
    platform::Vec3 hitForce{0.0f};
    float factor = 1.0f;
    bool hasHit = false;

    // The bat has struck: it takes no second contact on this swing.
    void AfterBallHit();
};

}  // namespace game
