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

// The striker's reach at the crease: from his guard at x 0.45, 1.65 to either side.
// Every line the player can bowl passes the crease between x -1.92 (a slow ball
// turned away from the widest marker) and 2.06 (the same down the leg side). All
// of it is within his reach; down the leg side a ball he leaves or misses past his
// legs is a wide all the same (the leg-side volume of "batting", shared).
constexpr float kReachOffSideX = -1.2f;
// The impact volume: a stroke connects only while the ball is inside it. From z
// 15 to 18.3 as in "batting"; across, from the reach line on the off side past
// every leg-side line. Whatever the striker can reach, he can hit.
constexpr platform::Vec3 kImpactCenter{(kReachOffSideX + 2.3f) * 0.5f, 1.2f, 16.65f};
constexpr platform::Vec3 kImpactSize{2.3f - kReachOffSideX, 2.4f, 3.3f};
// The wide volume on the off side, from the limited-overs wide line (about 0.95
// outside middle stump) out, just behind the crease: a ball the batsman lets go
// or misses out there is a wide, one he reaches is struck before it gets there
// (his latest swing is over by z 17.6), and every unplayed ball out of his reach
// is called wide. At the reach line (x -1.2, where the impact volume ends) the
// computer batsman let so few go that wides came 0.05-0.10 an over. Like the
// leg-side box it lies behind his collider (z 17.8), and his sideways move at a
// stroke (to marker x + 1.2, at least 0.2) keeps him 0.8 clear of it across, so
// it never drifts.
constexpr float kWideOuterX = -3.8f;
constexpr float kWideLineX = -0.95f;
constexpr platform::Vec3 kWideCenter{(kWideLineX + kWideOuterX) * 0.5f, 1.2f, 18.35f};
constexpr platform::Vec3 kWideSize{kWideLineX - kWideOuterX, 2.4f, 1.0f};

// The controls, in logical screen units (origin bottom-left). The marker's drag
// surface lies under all of them and covers the screen: a drag may start wherever
// the thumb lands, and the whole length is most of the screen's height.
constexpr platform::Rect kMarkerSurface{0, 0, 1280, 720};
constexpr platform::Rect kBallSpeedSliderRect{24, 14, 280, 84};
constexpr platform::Rect kBallTypeButtonRect{324, 30, 96, 96};
constexpr platform::Rect kBowlButtonRect{1060, 36, 196, 96};
constexpr platform::Rect kSwitchSideButtonRect{1000, 528, 260, 84};
constexpr platform::Rect kTrajectoryButtonRect{1000, 628, 260, 84};
constexpr platform::Rect kResetButtonRect{540, 612, 200, 84};
// The choice of bowler between overs: a button above Bowl naming the bowler about
// to bowl, clear of the field so the marker is dragged from anywhere; it opens a
// panel across the middle, two columns of rows a thumb hits.
constexpr platform::Rect kBowlerButtonRect{952, 150, 304, 84};  // "Bowler: Wickramasinghe" at the HUD's size
constexpr platform::Rect kBowlerChoiceRect{200, 112, 880, 380};
constexpr float kBowlerChoiceRowHeight = 84.0f;
constexpr float kBowlerChoiceColumnWidth = 420.0f;

}  // namespace balling

void buildBallingScene(platform::Runtime& runtime);
void registerBallingScene(platform::Runtime& runtime);

}  // namespace scenes
