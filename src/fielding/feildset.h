#pragma once
// The field roster of an innings scene (the object named "FieldManager"): the
// fielders and the ball-taken flag that ends their chase.
#include <vector>

#include "platform/behaviour.h"

namespace game {

class feildset : public platform::Behaviour {
  public:
    static platform::InstanceSlot<feildset> instance;

    // The ball has been taken or is dead for this delivery.
    bool hasReachedBall = false;
    std::vector<platform::GameObject*> fielders;

    void onCreate() override;
    void onStart() override;

    // At the start of each run-up in the scene "batting": the fielders forget the last delivery.
    void Nos();
    // At each reset: clears the per-delivery flags of the scene's fielders.
    void Resetfeilder();
};

}  // namespace game
