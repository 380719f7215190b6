#pragma once
// The bat of either innings: it holds the stroke's loft, turns to the stroke's
// direction, sounds, and hands the stroke to the ball; after a hit it follows
// through towards where the ball was struck. `BatController` ("batting") and
// `Controller` ("balling") differ in the ball controller they strike and in
// whether the ball must be within the batsman's reach.
#include <algorithm>

#include "platform/behaviour.h"
#include "platform/time.h"
#include "presentation/audio_manager_script.h"

namespace game {

template <class Self, class BallControllerClass>
class BatBase : public platform::Behaviour {
  public:
    static inline platform::InstanceSlot<Self> instance;

    // How fast the bat closes on where the ball was struck, when it follows through.
    static constexpr float kFollowSpeed = 20.0f;

    float batSpeed = 0;
    // Pitch in degrees: 45 lofted, -1 along the ground.
    float batElevation = 0;
    float boundaryPointX = 0;
    platform::Transform* batet = nullptr;  // a point on the bat
    platform::Vec3 ballsPositionAtHit{0.0f};
    bool isBatSwinged = false;
    platform::Vec3 defaultPosition{0.0f};

    void BatSpeed(float value) { batSpeed = value; }
    bool IsBatSwinged() const { return isBatSwinged; }
    void IsBatSwinged(bool value) { isBatSwinged = value; }

    void BatElevation(float value) {
        batElevation = value;
        platform::Vec3 angles = transform().eulerAngles();
        angles.x = value;
        transform().setEulerAngles(angles);
    }

    void onCreate() override { instance = static_cast<Self*>(this); }
    void onStart() override { defaultPosition = transform().position(); }

    void onFrame() override {
        platform::Vec3 position = transform().position();
        position.x = std::clamp(position.x, -boundaryPointX, boundaryPointX);
        transform().setPosition(position);
        if (isBatSwinged && BallControllerClass::instance && BallControllerClass::instance->isBallHit) {
            transform().setPosition(platform::moveTowards(transform().position(), ballsPositionAtHit,
                                                          kFollowSpeed * time().deltaTime()));
        }
    }

    void HitTheBall(float dragAngle) {
        if (!static_cast<Self*>(this)->ballWithinReach()) {
            return;
        }
        if (AudioManagerScript::instance) {
            AudioManagerScript::instance->PlayBatHitAudio();
        }
        ballsPositionAtHit = batet ? batet->position() : transform().position();
        platform::Vec3 angles = transform().eulerAngles();
        angles.y = dragAngle;
        transform().setEulerAngles(angles);
        if (BallControllerClass::instance) {
            BallControllerClass::instance->HitTheBall(transform().forward(), batSpeed);
        }
    }

    void ResetBat() {
        const platform::Vec3 angles = transform().eulerAngles();
        transform().setEulerAngles(platform::Vec3(angles.x, 0, 0));
        transform().setPosition(defaultPosition);
        isBatSwinged = false;
    }
};

}  // namespace game
