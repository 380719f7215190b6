#pragma once
// The release trigger at the bowling crease, shared by both innings: the running
// bowler entering it releases the ball, and 2 s later the bowler starts watching
// for the returned ball. `trigge` ("batting") and `trigger` ("balling") differ
// only in the ball controller they release.
#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/routine.h"

namespace game {

template <class Self, class BallControllerClass>
class ReleaseTrigger : public platform::Behaviour {
  public:
    static inline platform::InstanceSlot<Self> instance;

    static constexpr double kWatchDelaySeconds = 2.0;

    platform::GameObject* dball = nullptr;  // the ball in the bowler's hand
    platform::GameObject* bball = nullptr;  // the ball in play
    // Set 2 s after the release: the bowler watches for the returned ball.
    bool thrown = false;

    void onCreate() override { instance = static_cast<Self*>(this); }
    void onStart() override { instance = static_cast<Self*>(this); }

    void onTriggerEnter(platform::Collider& other) override {
        if (!other.gameObject().compareTag("Bowler")) {
            return;
        }
        if (dball) {
            dball->setActive(false);
        }
        if (bball) {
            bball->setActive(true);
        }
        if (BallControllerClass::instance) {
            BallControllerClass::instance->ThrowBall();
        }
        startRoutine("Waitthreese", Waitthreese());
    }

    // The bowler's reset: a reset within 2 s of the release must not let the
    // pending watch start during the next run-up, or the bowler takes the ball
    // out of his own hand.
    void Clear() {
        stopRoutine("Waitthreese");
        thrown = false;
    }

    platform::Routine Waitthreese() {
        co_await platform::waitSeconds(kWatchDelaySeconds);
        thrown = true;
    }
};

}  // namespace game
