#pragma once
// Keeps a fielder's throw target on the line from wherever he stands through the
// bowler, far enough past him that the return (which comes down at four fifths
// of the way) lands just short of the bowler and rolls into his reach, however
// far the fielder ran from his place.
#include "platform/behaviour.h"

namespace game {

class ReturnAim : public platform::Behaviour {
  public:
    // The return lands this far short of the bowler.
    static constexpr float kLandShort = 1.0f;

    platform::Transform* fielder = nullptr;
    platform::Transform* bowler = nullptr;

    void onPhysics() override;
};

}  // namespace game
