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
constexpr float kMarkerBoundX = 1.0f;
constexpr float kMarkerMinZ = 12.0f;
constexpr float kMarkerMaxZ = 18.5f;
// A good length on off stump, where the marker waits at the start.
constexpr platform::Vec3 kMarkerStart{-0.2f, 0.0f, 14.5f};

// The player's ball speeds: in game (impulse per unit mass) and as shown.
constexpr float kMinimumBallSpeed = 15.0f;
constexpr float kMaximumBallSpeed = 28.0f;
constexpr float kMinimumBallSpeedKmph = 95.0f;
constexpr float kMaximumBallSpeedKmph = 150.0f;
constexpr float kStartingBallSlider = 0.5f;

// The impact volume: a stroke connects only while the ball is inside it. From z
// 15 to 18.3 as in "batting"; across, from x -0.45, just outside off stump, past
// every leg-side line (1.9 at the crease). A ball on a good line outside off
// beats the computer's bat; a ball at the stumps or on the legs is there to be
// hit. With the volume out to -1.3 a random bowler conceded less than a good one.
constexpr platform::Vec3 kImpactCenter{0.725f, 1.2f, 16.65f};
constexpr platform::Vec3 kImpactSize{2.35f, 2.4f, 3.3f};
// The wide volume, on the off side beyond the striker's reach: its inner edge
// well outside the impact volume's, so no ball is in both, and a slow ball turned
// away from the widest marker (x -1.92 at the crease) is a wide. The striker's
// sideways move at a stroke (to marker x + 1.2, at least 0.2) never takes him
// within 1.5 of it, so it never drifts.
constexpr platform::Vec3 kWideCenter{-2.725f, 1.2f, 17.6f};
constexpr platform::Vec3 kWideSize{2.15f, 2.4f, 2.0f};

// The controls, in logical screen units (origin bottom-left). The marker's drag
// surface lies under all of them and covers the screen: a drag may start wherever
// the thumb lands, and the whole length is most of the screen's height.
constexpr platform::Rect kMarkerSurface{0, 0, 1280, 720};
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
