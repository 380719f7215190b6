#pragma once
// The release trigger of the scene "balling", on the bowler's path at the
// crease: the bowler entering it releases the ball.
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class trigger : public platform::Behaviour {
  public:
    static platform::InstanceSlot<trigger> instance;

    static constexpr double kWatchDelaySeconds = 2.0;

    platform::GameObject* dball = nullptr;  // the ball in the bowler's hand
    platform::GameObject* bball = nullptr;  // the ball in play
    // Set 2 s after the release: the bowler watches for the returned ball.
    bool thrown = false;

    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;
    // The bowler's reset: the watch of a delivery that is over never starts late.
    void Clear();

    platform::Routine Waitthreese();
};

}  // namespace game
