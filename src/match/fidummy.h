#pragma once
// Switches a collider off once the ball has passed through this volume.
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class Fidummy : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Fidummy> instance;

    platform::Collider* beet = nullptr;

    void onCreate() override;
    void onTriggerExit(platform::Collider& other) override;
};

}  // namespace game
