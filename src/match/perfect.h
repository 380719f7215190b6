#pragma once
// The impact volume at the striker's bat: a stroke connects only while the ball is inside.
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class perfect : public platform::Behaviour {
  public:
    static platform::InstanceSlot<perfect> instance;

    bool inimpact = false;
    // Switched off by anything leaving the volume; never switched on again.
    platform::Collider* beet = nullptr;

    void onCreate() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
};

}  // namespace game
