#pragma once
// Stands the stumps at the batsman's end up again after a delivery.
#include <vector>

#include "platform/behaviour.h"

namespace game {

class StumpsControllerScript : public platform::Behaviour {
  public:
    static platform::InstanceSlot<StumpsControllerScript> instance;

    std::vector<platform::GameObject*> stumps;
    std::vector<platform::Vec3> defaultStumpPositions;

    void onCreate() override;
    void ResetStumps();
};

}  // namespace game
