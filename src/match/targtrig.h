#pragma once
// Rides on the landing marker and tells the fielders when the predicted landing
// point lies in the stands.
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class Targtrig : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Targtrig> instance;

    platform::Vec3 defaultPosition{0.0f};
    // The marker has touched the stands since the last reset.
    bool outside = false;

    void onStart() override;
    void onTriggerStay(platform::Collider& other) override;
};

}  // namespace game
