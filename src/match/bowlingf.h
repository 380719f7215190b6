#pragma once
// The run-up stop sensor: whatever enters it ends the bowler's run-up animation.
#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class bowlingf : public platform::Behaviour {
  public:
    static platform::InstanceSlot<bowlingf> instance;

    platform::Animator* otherAnimator = nullptr;
    platform::GameObject* thob = nullptr;  // the bowler figure

    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
