#pragma once
// The scene "balling", in which the player bowls and the computer bats.
#include "platform/math.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace scenes {

// The places, sizes and controls of the bowling scene that its tests and the
// bowling bot measure against.
namespace balling {

// The pitch marker's bounds. Across: inside the strip on both sides (the leg side
// beyond it is outfield, where a ball would glide on without gravity). Along: from
// a short ball to a full toss that lands just short of the stumps.
constexpr float kMarkerBoundX = 1.3f;
constexpr float kMarkerMinZ = 10.5f;
constexpr float kMarkerMaxZ = 18.5f;
// A good length on off stump, where the marker waits at the start.
constexpr platform::Vec3 kMarkerStart{-0.2f, 0.0f, 14.5f};

// The player's ball speeds: in game (impulse per unit mass) and as shown.
constexpr float kMinimumBallSpeed = 15.0f;
constexpr float kMaximumBallSpeed = 28.0f;
constexpr float kMinimumBallSpeedKmph = 95.0f;
constexpr float kMaximumBallSpeedKmph = 150.0f;
constexpr float kStartingBallSlider = 0.5f;

// The impact volume: a stroke connects only while the ball is inside it.
constexpr platform::Vec3 kImpactCenter{-0.2f, 1.2f, 16.65f};
constexpr platform::Vec3 kImpactSize{4.2f, 2.4f, 3.3f};

// The controls, in logical screen units (origin bottom-left).
constexpr platform::Rect kMarkerSurface{400, 150, 480, 420};
constexpr platform::Rect kBallSpeedSliderRect{24, 36, 280, 40};
constexpr platform::Rect kBallTypeButtonRect{324, 30, 96, 96};
constexpr platform::Rect kBowlButtonRect{1060, 36, 196, 96};
constexpr platform::Rect kSwitchSideButtonRect{1000, 598, 260, 48};
constexpr platform::Rect kTrajectoryButtonRect{1000, 654, 260, 48};
constexpr platform::Rect kResetButtonRect{540, 600, 200, 64};

}  // namespace balling

void buildBallingScene(platform::Runtime& runtime);
void registerBallingScene(platform::Runtime& runtime);

}  // namespace scenes
