#pragma once
// The outfield's grass: a ball running along it loses speed at a steady rate,
// as a real ball does in the grass, so a firm stroke along the ground still
// reaches the rope and a softer one pulls up in the deep for a fielder. Only on
// the outfield: the pitch plays as its own material says.
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class OutfieldDrag : public platform::Behaviour {
  public:
    // Units per second lost each second while the ball runs along the grass.
    float deceleration = 0;

    // Below this height the ball is on the grass.
    float groundHeight = 0.1f;
    // The strip, which keeps its own bounce and grip: |x| and z range.
    float pitchHalfWidth = 0;
    float pitchStartZ = 0;
    float pitchEndZ = 0;

    void onStart() override;
    void onPhysics() override;

  private:
    platform::RigidBody* body_ = nullptr;
};

}  // namespace game
