#pragma once
// The player's bowler in the scene "balling": a control starts his run-up; after
// the release he watches the ball and, when a return brings it within reach,
// takes it and resets the scene for the next delivery.
#include "match/delivery_reset.h"
#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

class feildset;

class ball : public InningsBowler {
  public:
    static platform::InstanceSlot<ball> instance;

    // How near the returned ball must come for the bowler to take it.
    static constexpr float kReach = 2.0f;
    static constexpr double kHoldSeconds = 2.0;

    platform::GameObject* resetPanel = nullptr;  // shown while he holds the returned ball
    feildset* fm = nullptr;
    platform::Vec3 defaultPosition{0.0f};
    bool isBallThrown = false;
    platform::Animator* balling = nullptr;
    platform::Vec3 startposition{0.0f};
    platform::Quat startprot{1, 0, 0, 0};
    platform::GameObject* dball = nullptr;  // the ball in his hand
    platform::GameObject* bball = nullptr;  // the ball in play
    platform::Transform* balls = nullptr;   // the delivered ball
    float distances = 0;

    bool IsBallThrown() const override { return isBallThrown; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void ThrowBall();
    void SwitchSide();
    void ResetPlayer() override;
    void CheckDi();

    platform::Routine Waitthree();

  private:
    void setBool(const char* name, bool value);
    // Counts the resets, so a hold routine of a delivery already reset does nothing.
    unsigned resets_ = 0;
    bool holding_ = false;
};

}  // namespace game
