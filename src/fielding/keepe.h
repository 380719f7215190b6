#pragma once
// The wicket-keeper of the scene "batting". The take comes with the fielding;
// here are its flags and its return to its place.
#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

class keepe : public platform::Behaviour {
  public:
    static platform::InstanceSlot<keepe> instance;

    platform::Animator* feild = nullptr;
    bool holder = false;
    // A wide was called on this delivery: the wide's routine resets it, not the keeper.
    bool wee = false;
    platform::GameObject* wicket = nullptr;
    platform::Transform* ball = nullptr;
    platform::Transform* keep = nullptr;
    platform::Transform* keper = nullptr;
    platform::Vec3 startpos{0.0f};
    float boundaryPoinX = 0;
    bool reah = false;

    void onCreate() override;
    void onStart() override;
    void ResetField();
};

}  // namespace game
