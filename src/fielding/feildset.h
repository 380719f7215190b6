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
    // Each entry carries the fielder class of its scene: `Fielde` or `Fielder`.
    std::vector<platform::GameObject*> fielders;

    void onCreate() override;
    void onStart() override;

    // At the start of each run-up: the fielders forget the last delivery.
    void Nos();  // scene "batting"
    void No();   // scene "balling"
    // At each reset: clears the per-delivery flags of the running scene's fielders.
    void Resetfeilder();
    // Marks the ball as taken for every fielder.
    void Yess();  // scene "batting"
    void Yes();   // scene "balling"
};

}  // namespace game
