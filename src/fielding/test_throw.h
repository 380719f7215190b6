#pragma once
// The return-throw rule on the ball, and the innings scene's gravity. It also
// launches its own ball at a target when the scene starts (when it has one),
// answers the practice bat's contact and notes the ball's first ground contact.
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class Bat;
class FieldManager;

class TestThrow : public platform::Behaviour {
  public:
    static platform::InstanceSlot<TestThrow> instance;

    // The gravity of every innings scene.
    static constexpr float kSceneGravity = 20.0f;

    float duration = 0;                     // flight time of the launch at the first frame
    platform::Transform* target = nullptr;  // where that launch arrives
    Bat* bat = nullptr;
    platform::GameObject* dball = nullptr;
    platform::GameObject* bball = nullptr;
    FieldManager* fm = nullptr;
    // The ball has touched the outfield since the last reset.
    bool Hasbeenhit = false;
    platform::GameObject* batsman = nullptr;

    void onCreate() override;
    void onStart() override;
    void onPhysics() override {}
    void onCollisionEnter(const platform::Collision& collision) override;

    // Launch velocity that covers the horizontal distance from `start` to `target`
    // in `duration` seconds under the scene's gravity. Its rise uses 0.4 g T, not
    // the exact 0.5 g T: the ball comes down at four fifths of the way and rolls on.
    platform::Vec3 CalculateThrowSpeed(platform::Vec3 start, platform::Vec3 target, float duration) const;
    void Res();
    void DestroyBall();

  private:
    void BallHitBat(platform::GameObject& batObject);

    bool changeDir = false;
};

}  // namespace game
