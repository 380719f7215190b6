#pragma once
// The release trigger at the bowling crease: the running bowler entering it
// releases the ball.
#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class trigge : public platform::Behaviour {
  public:
    static platform::InstanceSlot<trigge> instance;

    platform::GameObject* dball = nullptr;  // the ball in the bowler's hand
    platform::GameObject* bball = nullptr;  // the ball as released
    // Set 2 s after the release: the bowler watches for the ball's return.
    bool thrown = false;
    platform::Animator* otherAnimator = nullptr;

    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;

    platform::Routine Waitthreese();
};

}  // namespace game
