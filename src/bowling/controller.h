#pragma once
// The computer batsman's bat: it holds the stroke's loft, turns to the stroke's
// direction when the ball reaches the chosen timing zone, and hands the stroke
// to the ball, which is struck only inside the impact volume.
#include "platform/behaviour.h"

namespace game {

class Controller : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Controller> instance;

    // How fast the bat closes on where the ball was struck, when it follows through.
    static constexpr float kFollowSpeed = 20.0f;

    float batSpeed = 0;
    float batElevation = 0;
    float boundaryPointX = 0;
    platform::Transform* batet = nullptr;  // a point on the bat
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
