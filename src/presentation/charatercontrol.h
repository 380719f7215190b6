#pragma once
// Keyboard-driven running for a figure: while the A key is held it runs
// forward `speed` units a frame. For trying out figures in the showcase only;
// no match scene carries it.
#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/runtime.h"

namespace game {

template <class Self>
class RunWhileHeld : public platform::Behaviour {
  public:
    float speed = 0;

    void onStart() override {
        self().controller() = this->gameObject().template getComponent<platform::Animator>();
    }

    void onFrame() override {
        if (!runtime().input().keyHeld("a")) {
            return;
        }
        if (platform::Animator* animator = self().controller()) {
            animator->crossFade("run", 0.1f);
        }
        // Per frame, not per second: the figure's pace follows the frame rate.
        transform().translate(platform::Vec3(0, 0, speed));
    }

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

class charatercontrol : public RunWhileHeld<charatercontrol> {
  public:
    platform::Animator* anim = nullptr;
    platform::Animator*& controller() { return anim; }
};

class sbb : public RunWhileHeld<sbb> {
  public:
    platform::Animator* mb = nullptr;
    platform::Animator*& controller() { return mb; }
};

}  // namespace game
