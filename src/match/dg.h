#pragma once
// Removes an object named exactly "ball" that runs into it.
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class dg : public platform::Behaviour {
  public:
    void onCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace game
