#pragma once
// The landing prediction on the ball. The prediction itself comes with the
// fielding; here is its once-per-delivery latch that the reset clears.
#include "platform/behaviour.h"

namespace game {

class Predict : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Predict> instance;

    platform::Vec3 impactPos{0.0f};
    platform::Vec3 startvel{0.0f};
    platform::Transform* target = nullptr;
    platform::Transform* preball = nullptr;
    bool stop = false;
    // 1 once this delivery's landing point has been placed.
    int targ = 0;

    void onStart() override;
    void Reset();
};

}  // namespace game
