#pragma once
// The player's bat: turned by the swipe, it hands the stroke to the ball when the
// ball is within reach.
#include "platform/behaviour.h"

namespace game {

class BatController : public platform::Behaviour {
  public:
    static platform::InstanceSlot<BatController> instance;

    platform::GameObject* ball = nullptr;
    float batSpeed = 0;
    // Pitch in degrees: 45 lofted, -1 along the ground.
    float batElevation = 0;
    float boundaryPointX = 0;
    platform::Transform* batet = nullptr;  // a point on the bat
    float batsmanReachLimitMin = 0;
    float batsmanReachLimitMax = 0;
    platform::Vec3 ballsPositionAtHit{0.0f};
    bool isBatSwinged = false;
    platform::Vec3 defaultPosition{0.0f};

    void BatSpeed(float value) { batSpeed = value; }
    bool IsBatSwinged() const { return isBatSwinged; }
    void IsBatSwinged(bool value) { isBatSwinged = value; }
    void BatElevation(float value);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void HitTheBall(float dragAngle);
    void ResetBat();
};

}  // namespace game
