#pragma once
// The computer bowler's choice of each delivery: where it pitches, how fast and
// which type.
#include "match/bowler_style.h"
#include "platform/behaviour.h"

namespace game {

class balai : public platform::Behaviour {
  public:
    static platform::InstanceSlot<balai> instance;

    // The range the pitching target is drawn from, both ends included.
    static constexpr float kMinimumTargetX = -1.98f;
    static constexpr float kMaximumTargetX = 0.3f;
    static constexpr float kMinimumTargetZ = 11.4f;
    static constexpr float kMaximumTargetZ = 19.0f;
    static constexpr float kMinimumBallSpeed = 15.0f;
    static constexpr float kMaximumBallSpeed = 28.0f;

    platform::GameObject* marker = nullptr;
    float boundaryPointX = 0;
    float minBoundaryPointZ = 0;
    float maxBoundaryPointZ = 0;
    float scaleDownDragBy = 0;
    float ingameBallSpeed = 0;
    platform::Vec2 startTouchPosition{0.0f};
    platform::Vec3 markerStartTouchPosition{0.0f};
    platform::Vec2 newTouchPosition{0.0f};
    int touchId = 0;
    int type = 0;
    // Who is bowling this over; set from the squad each over.
    game::BowlerStyle bowlerStyle;

    void onCreate() override;
    void Setmark();
};

}  // namespace game
