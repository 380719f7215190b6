#pragma once
// The computer bowler of the scene "batting": runs in after the pause, watches
// the ball after the release and, when it comes back within reach, takes it and
// resets the field for the next delivery.
#include "match/delivery_reset.h"
#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

class feildset;

class bal : public InningsBowler {
  public:
    static platform::InstanceSlot<bal> instance;

    // How near the returned ball must come for the bowler to take it.
    static constexpr float kReach = 3.0f;

    platform::GameObject* resetPanel = nullptr;
    platform::GameObject* baller = nullptr;
    feildset* fm = nullptr;
    bool isBallThrown = false;
    platform::Animator* balling = nullptr;
    platform::Vec3 startposition{0.0f};
    platform::Quat startprot{1, 0, 0, 0};
    platform::GameObject* dball = nullptr;
    platform::GameObject* bball = nullptr;
    platform::Transform* balls = nullptr;  // the delivered ball
    float distances = 0;

    bool IsBallThrown() const override { return isBallThrown; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void ThrowBall();
    void CheckDi();
    void ResetPlayer() override;

    platform::Routine Waitthree();

  private:
    void setBool(const char* name, bool value);
};

}  // namespace game
