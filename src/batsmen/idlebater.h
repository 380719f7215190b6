#pragma once
// The non-striker at the bowler's end: the striker sends him to the other end
// from his own whenever they run, and back when they turn back.
#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

class Idlebater : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Idlebater> instance;

    static constexpr int kStrikersEnd = 0;
    static constexpr int kBowlersEnd = 1;

    bool ran = false;                       // running on this delivery
    platform::Transform* crease = nullptr;  // the crease at the striker's end
    platform::Transform* creas = nullptr;   // the crease at the bowler's end
    platform::Animator* idlebat = nullptr;
    platform::Vec3 defaultPosition{0.0f};
    platform::Vec3 startpo{0.0f};
    int cont = 0;  // the run under way (1..3)

    void onStart() override;
    void onFrame() override;

    // Runs to the crease of `end` (`kStrikersEnd` or `kBowlersEnd`) on run number `run`.
    void RunTo(int end, int run);
    // Stands where he is (a dismissal or a boundary).
    void Stop();
    void Reset();
    void SwitchSide();
    // Units still to go to the crease he runs to (0 when standing).
    float Remaining() const;

  private:
    const platform::Transform* target_ = nullptr;
};

}  // namespace game
