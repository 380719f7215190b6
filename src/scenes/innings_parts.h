#pragma once
// The parts both innings scenes are built from: the match desk, the ground's
// extra pitch margin, the wickets and creases, the batsmen, the bowler with his
// release and stop sensors, the ball, the volumes along its path, and the small
// widget helpers. Each scene places them and gives them its own values.
#include <functional>
#include <string>
#include <vector>

#include "match/lbw.h"
#include "platform/math.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
#include "render/meshes.h"
#include "scenes/figure.h"

namespace game {
class AudioManagerScript;
class Wicketnoball;
class feildset;
}  // namespace game

namespace scenes::innings {

// --- the ball ---
// Impulses are velocity changes: the game gives speeds per unit of the ball's mass.
constexpr float kBallMass = 1.0f;
constexpr float kBallRadius = 0.036f;

// --- the stumps ---
constexpr float kStumpHeight = 0.711f;
constexpr float kStumpThickness = 0.035f;
// Outer stumps' centres, so the wicket is 0.229 wide.
constexpr float kStumpSpacing = (0.229f - kStumpThickness) * 0.5f;
// Five times the ball's mass, as a real stump is to a real ball: struck, it is
// knocked back and falls instead of stopping the ball dead.
constexpr float kStumpMass = 5.0f;
// Just clear of the pitch, so a stump without gravity touches nothing until struck.
constexpr float kStumpClearance = 0.002f;

// --- the striker's pads ---
// From his guard (x 0.45, on the crease) his front pad comes across to the line of
// middle stump as he plays at the ball or lets it go: a box from x 0 to 0.6, from
// the crease 0.35 down the pitch, knee high. A ball on the stumps' line outside
// that (the gate on the off side, over the knee roll) goes on to the stumps.
constexpr platform::Vec3 kPadCenterFromGuard{-0.15f, 0.3f, -0.15f};
constexpr platform::Vec3 kPadSize{0.6f, 0.56f, 0.3f};

// --- the bowler ---
// He runs in on the off side of the bowler's stumps, clear of them.
constexpr float kBowlerX = -0.55f;
constexpr float kBowlerRadius = 0.25f;
// Where the run-up should end: the delivery stride then brings his front foot to
// the crease at the moment of release.
constexpr float kRunUpEndZ = -1.6f;
constexpr float kBowlerMarkZ = kRunUpEndZ - kRunUpDistance;

// The off-side edge of the ground that plays like the pitch, past the widest target.
constexpr float kPitchMarginOuterX = 2.4f;
constexpr float kPitchMarginStartZ = 9.0f;

// What the match desk holds: the objects every other part of an innings reads.
struct MatchDesk {
    game::Wicketnoball& umpiring;
    game::feildset& roster;
    game::AudioManagerScript& sounds;
};

// `Transfervalue`, `Over`, `Wicketnoball`, the field roster "FieldManager" and
// the sound holders, created first: the innings length and the dismissal desk
// are read in the first-frame hooks of what follows.
MatchDesk addMatchDesk(platform::Runtime& runtime);

// Worn ground on the off side beyond the strip that plays like the pitch, so a
// wide line still bounces with its spin and gravity.
void addPitchMargin(platform::Runtime& runtime);

// The striker's stumps as the leg-before reading sees them.
game::WicketLine strikersWicketLine();

// Three stumps at `z`, each a thin body without gravity until struck.
std::vector<platform::GameObject*> buildWicket(platform::Runtime& runtime, const std::string& name, float z,
                                               const std::string& tag);
// Both wickets (only the striker's tagged "Stump": a return that hits the
// bowler's stumps is no dismissal) and the `StumpsControllerScript` standing them up.
std::vector<platform::GameObject*> addWickets(platform::Runtime& runtime);

struct Creases {
    platform::GameObject& striker;
    platform::GameObject& bowler;
};
Creases addCreases(platform::Runtime& runtime);

// The striker, facing the bowler, with his trigger collider (the "Batsman" the
// wide volume and the fielding look for) and kinematic body.
platform::GameObject& addStrikerFigure(platform::Runtime& runtime, int kit, platform::Vec3 start,
                                       float radius);
platform::GameObject& addNonStrikerFigure(platform::Runtime& runtime, int kit, platform::Vec3 start);

struct BowlerFigure {
    platform::GameObject& figure;
    platform::GameObject& ballInHand;
};
// The bowler at his mark, tagged "Bowler", solid and kinematic: his run-up sets
// off the release and stop sensors on its way, and a return that reaches him
// stops against him.
BowlerFigure addBowlerFigure(platform::Runtime& runtime, int kit, platform::Vec3 mark);
// The release trigger at the crease, reached at the release pose of the stride.
platform::GameObject& addReleaseVolume(platform::Runtime& runtime, float x, float width = 1.2f);
// The run-up stop sensor, low enough that the ball resting above never touches it.
platform::GameObject& addRunUpStopVolume(platform::Runtime& runtime, float x, float width = 1.2f);

// The ball tagged "Ball" at rest without gravity; its look is the child "BallLook",
// hidden while the ball is in the bowler's hand.
struct BallParts {
    platform::GameObject& ball;
    platform::GameObject& look;
};
BallParts addBall(platform::Runtime& runtime, platform::Vec3 rest);

// An inert copy of the ball's look for the trajectory markers: no body, no collider, no behaviour.
platform::ObjectTemplate trajectoryMarkerTemplate();

// Timing zones along the ball's path.
struct ZoneLayout {
    const char* tag;
    float nearZ;
    float farZ;
};
struct ZoneBand {
    float minimumX;
    float maximumX;
    float height;
};
// One trigger per zone, tagged by it and named "Zone-<tag>", in the order given.
std::vector<platform::GameObject*> addTimingZones(platform::Runtime& runtime,
                                                  const std::vector<ZoneLayout>& zones, ZoneBand band);

// A box trigger volume.
platform::GameObject& trigger(platform::Runtime& runtime, const std::string& name, const std::string& tag,
                              platform::Vec3 center, platform::Vec3 size,
                              platform::GameObject* parent = nullptr);

// --- widgets ---
platform::GameObject& label(platform::Runtime& runtime, const std::string& name, platform::Rect rect,
                            const std::string& text, float size = 32,
                            platform::TextAlign align = platform::TextAlign::Center);
platform::GameObject& button(platform::Runtime& runtime, const std::string& name, platform::Rect rect,
                             const std::string& text, std::function<void()> onClick);
// The two timing gauges under one shown-when-struck panel; the panel is returned.
struct TimingGauges {
    platform::GameObject& panel;
    platform::Slider& slid;
    platform::Slider& slide;
};
TimingGauges addTimingGauges(platform::Runtime& runtime);
// The dismissal indicator: one banner shared by everything that raises a wicket.
platform::GameObject& addWicketBanner(platform::Runtime& runtime);

}  // namespace scenes::innings
