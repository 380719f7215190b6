#pragma once
// The wide volume beside the striker, in both innings scenes: a delivered ball
// that passes through it unplayed is a wide. The batting side gets one run, the
// ball is taken off the over, the umpire signals and the delivery is reset.
#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class Wide : public platform::Behaviour {
  public:
    // How far the volume moves along +x on each physics step a batsman stands in it.
    static constexpr float kDrift = 0.2f;

    platform::Vec3 startp{0.0f};
    platform::Animator* ump = nullptr;      // the umpire's, with the bool "wide"
    platform::GameObject* wides = nullptr;  // the wide banner

    // The scene's volume (one stands in each innings scene), for the delivery reset.
    static platform::InstanceSlot<Wide> inScene;

    void onCreate() override;
    void onStart() override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerEnter(platform::Collider& other) override;

    // The signal, 2 s after the call.
    platform::Routine Waitthreesec();
    // The reset, 2 s after the signal.
    platform::Routine Waitthree();

    // At the delivery's reset, whoever settled it: a call still being signalled
    // ends with it, so it cannot reset the next delivery.
    void endDelivery();

  private:
    void setKeeperWide(bool called);
    unsigned long resetsAtWide_ = 0;
};

}  // namespace game
