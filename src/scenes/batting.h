#pragma once
// The scene "batting", in which the computer bowls and the player bats, and the
// innings-break scenes "Tobat" and "Toball".
#include "platform/math.h"
#include "platform/runtime.h"

namespace game {
class ControllerScript;
}

namespace scenes {

// The places and sizes of the batting scene that its tests measure against.
namespace batting {

// The striker's crease line, where a pending stroke is applied.
constexpr float kStrikerCreaseZ = 17.5f;
constexpr float kBowlerCreaseZ = -0.2f;
// Where the ball waits between deliveries, near the bowler's hand at release.
constexpr platform::Vec3 kBallRest{-0.3f, 2.2f, -0.2f};
// The impact volume: a stroke connects only while the ball is inside it; across
// every line but wides. From z 14.4 to 18.3: the best contact is at 16.2, and a
// stroke up to about 50 ms early still connects, as an early stroke (from 15, a
// swing 35 ms early found nothing and the grade "Early" was hardly ever seen).
constexpr platform::Vec3 kImpactCenter{-0.35f, 1.2f, 16.35f};
constexpr platform::Vec3 kImpactSize{3.9f, 2.4f, 3.9f};
// The wide volume, on the off side beyond the striker's reach: about 2 deliveries
// in 100 pass through it. The striker's collider never comes within 0.5 of it.
// Its inner edge stays a little outside the impact volume's (x -2.3), so no ball is
// in both: a wide is called only on a ball that has left the striker's reach.
constexpr platform::Vec3 kWideCenter{-3.125f, 1.2f, 17.6f};
constexpr platform::Vec3 kWideSize{1.35f, 2.4f, 2.0f};
// Down the leg side, a ball that passes him untouched is a wide, as in limited-overs
// cricket: from past his pads and body (x 0.75 at the most) out beyond the widest
// turn, behind his crease and clear of him (his collider ends at z 17.8), in front
// of the keeper. A ball that hit him or the stumps first is no wide.
constexpr float kLegSideWideInnerX = 0.75f;
constexpr float kLegSideWideOuterX = 3.6f;
constexpr platform::Vec3 kLegSideWideCenter{(kLegSideWideInnerX + kLegSideWideOuterX) * 0.5f, 1.2f, 18.35f};
constexpr platform::Vec3 kLegSideWideSize{kLegSideWideOuterX - kLegSideWideInnerX, 2.4f, 1.0f};
// His guard: a little leg side of middle stump, so the ball passes his off side.
constexpr platform::Vec3 kStrikerStart{0.45f, 0.0f, kStrikerCreaseZ};
constexpr float kStrikerRadius = 0.3f;

}  // namespace batting

void buildBattingScene(platform::Runtime& runtime);

// What tells the player how the innings goes: the grade of each swipe, the
// runs of this ball, the dismissal's banner, the keys and the first-ball coach.
struct BattingFeedbackLinks {
    game::ControllerScript& controller;
    platform::GameObject& wicketBanner;
    platform::GameObject& runButton;
    platform::Transform& ball;
};
void addBattingFeedback(platform::Runtime& runtime, const BattingFeedbackLinks& links);
// "Tobat" (the player bats next) and "Toball" (the player bowls next).
void buildBreakScene(platform::Runtime& runtime, bool playerBatsNext);
void registerBattingScenes(platform::Runtime& runtime);

}  // namespace scenes
