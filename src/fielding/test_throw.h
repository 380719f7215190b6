#pragma once
// The return-throw rule on the ball, and the innings scene's gravity.
#include "platform/behaviour.h"

namespace game {

class TestThrow : public platform::Behaviour {
  public:
    static platform::InstanceSlot<TestThrow> instance;

    // The ball has touched the outfield since the last reset.
    bool Hasbeenhit = false;

    void onCreate() override;
    void onStart() override;

    // Launch velocity that covers the horizontal distance from `start` to `target`
    // in `duration` seconds under the scene's gravity.
    platform::Vec3 CalculateThrowSpeed(platform::Vec3 start, platform::Vec3 target, float duration) const;
    void Res();
};

}  // namespace game
