#pragma once
// The computer bowler's choice of each delivery: where it pitches, how fast and
// which type.
#include <optional>
#include <utility>
#include <vector>

#include "match/bowler_style.h"
#include "platform/behaviour.h"

namespace game {

// The player's recent strokes as the bowler reads them.
struct BatsmanHabits {
    float slogs = 0;    // share of strokes lofted at high power
    float legSide = 0;  // share hit to the leg side
    float offSide = 0;  // share hit to the off side
    int strokes = 0;
};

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
    BatsmanHabits habits;
    // Who is bowling this over; set from the squad each over.
    game::BowlerStyle bowlerStyle;

    // Every delivery of the run bowled at one spot, type and speed (the simulator's
    // `--bowl-at`, to measure one spot): the bowler's own choices give way to it.
    struct PinnedDelivery {
        float x = 0;
        float z = 0;
        int type = 0;
        float kmh = 120.0f;
    };
    static std::optional<PinnedDelivery> pinnedForTheRun;

    // How well the computer bowls, 0 to 1: how often it hits its plan instead of
    // a loose ball, and how soon it answers what the player keeps doing. Read from
    // the match (the quick match's difficulty, the tournament's stage) at the start.
    float craft = 0.5f;

    void onCreate() override;
    void onStart() override;
    void Setmark();

    // The in-game speed for a speed shown in km/h, within the computer's range.
    static float inGameSpeed(float kmh);
    // The craft of the computer's bowling for this match.
    static float craftOfMatch();

  private:
    void readTheBatsman();
    long strokesSeen_ = 0;
    // The last strokes, oldest first: lofted hard, and the side (-1 leg, 0 straight, 1 off).
    std::vector<std::pair<bool, int>> recent_;
};

}  // namespace game
