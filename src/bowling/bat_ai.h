#pragma once
// The computer batsman's choices, drawn once per delivery at the release: which
// timing zone makes it swing, the stroke's direction and its loft.
#include "platform/behaviour.h"

namespace game {

class BatAi : public platform::Behaviour {
  public:
    static platform::InstanceSlot<BatAi> instance;
    // A tournament match: the loft's floor is the match's, from the settings object.
    static bool Cup;

    static constexpr int kTimings = 4;  // "early", "nice", "perfect", "good"; never "late"
    static constexpr float kMinimumAngle = -270.0f;
    static constexpr float kMaximumAngle = 90.0f;
    static constexpr float kMaximumElevation = 45.0f;

    int timings = 0;
    float drangangle = 0;
    float elevation = 0;

    void onCreate() override;
    void onStart() override;
    void Batit();
};

}  // namespace game
