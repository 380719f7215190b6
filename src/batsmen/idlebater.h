#pragma once
// The non-striker at the bowler's end: runs when the striker runs.
#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

class Idlebater : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Idlebater> instance;

    bool ran = false;
    platform::Transform* crease = nullptr;  // the crease at the striker's end
    platform::Transform* creas = nullptr;   // the crease at the bowler's end
    platform::Animator* idlebat = nullptr;
    platform::Vec3 defaultPosition{0.0f};
    platform::Vec3 startpo{0.0f};
    int cont = 0;

    void onStart() override;
    void onFrame() override;

    void Run();
    void Reset();
    void SwitchSide();

  private:
    void runTowards(const platform::Transform* target, float yaw);
};

}  // namespace game
