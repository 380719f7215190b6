#pragma once
// The landing prediction on the ball: once per delivery, on the first frame the
// ball is higher than 3 units, it works out where the ball comes down and puts
// the landing marker there for the fielders to run to.
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class Predict : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Predict> instance;

    // The ball must rise above this height for the prediction to be made.
    static constexpr float kTriggerHeight = 3.0f;

    platform::Vec3 impactPos{0.0f};
    // Given to the ball's body at the first frame.
    platform::Vec3 startvel{0.0f};
    platform::Transform* target = nullptr;   // the landing marker
    platform::Transform* preball = nullptr;  // whose height triggers the prediction
    // 1 once this delivery's landing point has been placed.
    int targ = 0;

    void onStart() override;
    void onFrame() override;

    void Prediction();
    void Reset();

    // Read by the resets, which clear it.
    bool stop = false;

  private:
    float v = 0;
    // The refinement's second operand; nothing gives it a value.
    float c = 0;
    float a = 0;
    float d = 0;
    platform::RigidBody* body_ = nullptr;
};

}  // namespace game
