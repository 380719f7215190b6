#include "scenes/balling.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "batsmen/batsmanmove.h"
#include "batsmen/idlebater.h"
#include "bowling/ball.h"
#include "bowling/ball_controller.h"
#include "bowling/bat_ai.h"
#include "bowling/bat_ai_tuning.h"
#include "bowling/bowler_choice.h"
#include "bowling/controller.h"
#include "bowling/manager.h"
#include "bowling/marker_dragger_script.h"
#include "bowling/trigger.h"
#include "fielding/ai_feilder.h"
#include "fielding/balling_field.h"
#include "fielding/feildset.h"
#include "fielding/field_positions.h"
#include "fielding/fielder.h"
#include "fielding/predict.h"
#include "fielding/test_throw.h"
#include "match/boundary.h"
#include "match/bowlingf.h"
#include "match/delivery_reset.h"
#include "match/intermediari.h"
#include "match/overdisplay.h"
#include "match/perfect.h"
#include "match/score.h"
#include "match/transfervalue.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "platform/physics.h"
#include "platform/renderable.h"
#include "platform/widgets.h"
#include "presentation/bowling_feedback.h"
#include "presentation/cambal.h"
#include "render/meshes.h"
#include "scenes/batting.h"
#include "scenes/fielding_side.h"
#include "scenes/innings_field.h"
#include "scenes/innings_hud.h"
#include "scenes/innings_parts.h"
#include "scenes/menu_style.h"
#include "scenes/pause_panel.h"
#include "scenes/stadium.h"

namespace scenes {

using platform::Collider;
using platform::GameObject;
using platform::Rect;
using platform::Runtime;
using platform::Shape;
using platform::Vec3;

namespace {

using namespace balling;
using namespace innings;

// --- match ---
// A scene opened straight from the command line plays as a quick match after a
// won toss and a choice to bowl, over the shortest innings.
constexpr int kDevelopmentOvers = 2;

// Swapped from "batting": the player's side bowls and fields, the computer's
// bats. The colours shown until the first frame puts on the chosen kits.
constexpr int kBowlingKit = 0;
constexpr int kBattingKit = 1;

// --- the delivery ---
// The same pitch and ball as "batting": over the whole ball-speed range and the
// marker's bounds the ball passes the striker below 2 units and never climbs to
// the landing prediction's height of 3 before the keeper.
constexpr float kBounceScalar = 0.045f;
// Sideways speed a spinning ball gains at the bounce, before normalising. Less
// than the computer's 5 in "batting": the player may bowl slower (15) and from
// the edge of the marker's bounds, and 3.5 keeps the slowest, widest, most
// turned ball inside the keeper's zone (it reaches x 3.1 there).
constexpr float kSpinScalar = 3.5f;
// Where the ball waits between deliveries, near the bowler's hand at release.
constexpr Vec3 kBallRest = batting::kBallRest;

// The release trigger and the run-up stop sensor reach over both of the bowler's
// lines (x -0.55 and, after a switch of sides, 0.55) with his body's width to spare.
constexpr float kBothSidesWidth = 2.4f;

// --- the batsmen ---
constexpr Vec3 kStrikerStart = batting::kStrikerStart;
constexpr float kStrikerRadius = batting::kStrikerRadius;
constexpr Vec3 kNonStrikerStart{0.9f, 0.0f, render::kBowlerCreaseZ - 0.3f};

// --- the computer's bat ---
constexpr float kBatBoundaryX = 1.5f;  // the pitch's half-width
// The player never sets the computer's strength: the bat-speed control stays
// hidden at a fixed value; the tournament's loft floors make later sides stronger.
constexpr float kMinimumBatSpeed = 10.0f;
constexpr float kMaximumBatSpeed = 30.0f;
constexpr float kMinimumBatSpeedKmph = 60.0f;
constexpr float kMaximumBatSpeedKmph = 140.0f;
// 22 in game: with half the ball's speed a stroke leaves at 29 to 36. Lofted
// high, the fastest clear the rope; 0.5 gave no sixes at all, 0.9 ten an innings.
constexpr float kComputerBatSlider = 0.6f;

// Timing zones along the ball's path. The computer swings as the ball enters the
// zone it drew; the stroke connects only if the ball is then inside the impact
// volume (z 15 to 18.3). Every zone edge is more than a step of the fastest ball
// (0.6) from the volume's edges, so the ball never enters both in one step and a
// swing's outcome never hangs on the order of the two events. "nice", "perfect"
// and "good" begin 0.7, 1.3 and 2.0 inside it: those swings connect when the
// ball's line is within reach. "early" ends 0.7 before it: that swing always
// misses. With "good" missing too a ball on the stumps was bowled half the time.
// "late" is never drawn.
const std::vector<ZoneLayout> kTimingZones = {
    {"early", 12.0f, 14.3f}, {"nice", 15.7f, 16.3f}, {"perfect", 16.3f, 17.0f},
    {"good", 17.0f, 17.6f},  {"late", 19.5f, 20.1f},
};
// Across every line the player can bowl, spin and wides included.
constexpr ZoneBand kZoneBand{-4.2f, 3.2f, 3.0f};
// The keeper's catching zone, behind the striker's stumps: tall enough for every
// unplayed ball, and as wide as every line the player can bowl, spin included,
// since it stays put while the keeper slides.
// Standing back, 6.5 behind the crease: every unplayed ball still passes it below
// 1.85 (the fastest short ball), while most of the computer's fine strokes have
// climbed over it or run wide of it. At 2.6 behind, like "batting", half of every
// stroke fine of square was caught behind: a wicket every over from that alone.
constexpr Vec3 kKeepCenter{0.1f, 0.95f, 24.0f};
constexpr Vec3 kKeepSize{7.0f, 1.9f, 1.0f};

// The fields the captain sets for the computer's batting, by name from the field
// table (mid-off, the plainer fielder, stands in all of them). The ring stands
// 20-23 from the striker, where a run is offered only at 20, so a stroke straight
// at a ring fielder is no single; fine leg and third man stop the edges and
// glances, and the deep holds the lofted strokes that do not carry the rope.
// Attacking, while the innings is young and to a new batsman: a gully for the
// edge and the steer, the ring up, only the two behind square out. (A slip would
// stand where the keeper, standing back, already takes the edges.)
const std::vector<const char*> kAttackingField = {"gully",     "point",      "cover",     "mid on",
                                                  "midwicket", "square leg", "third man", "fine leg"};
// Saving runs in the middle of the innings: five in the ring (short fine leg for
// the glance), a sweeper where the batsman has been scoring, deep square leg for
// the pull and third man for the steer.
const std::vector<const char*> kSavingField = {
    "point",          "cover",     "midwicket",       "square leg",
    "short fine leg", "third man", "deep square leg", game::BallingField::kSweeper};
// Spread at the death, when the batsman must hit out: five in the deep, the ring
// thinned to the singles' positions.
const std::vector<const char*> kSpreadField = {
    "backward point", "midwicket",       "short fine leg", "long on",
    "deep midwicket", "deep square leg", "third man",      game::BallingField::kSweeper};
// Against a side made to loft every stroke (a tournament's high floor) the captain
// wants a catcher where the chips come down more than a gully for the edge: the
// attacking field gives the gully up for backward square leg, where the glance and
// the pull are chipped, so the ring catches on both sides of square.
const std::vector<const char*> kLoftingAttackingField = {
    "point", "cover", "mid on", "midwicket", "square leg", "backward square leg", "third man", "fine leg"};
// Outside the attacking field the ring stands this much deeper than the table's
// 20-23, on the single: a push into a gap is a run, a stroke straight at a ring
// fielder is still none (his return beats the run), and fewer beat the ring for two.
constexpr float kRingBackOnTheSingle = 4.0f;
// The sweeper goes where the batsman has scored most.
const std::vector<const char*> kSweeperChoices = {
    "deep point", "deep cover", "long off", "deep midwicket", "cow corner", "deep square leg", "long on"};
// The first fifth of the innings is the time to attack, the last quarter to defend
// the rope; a batsman's first few balls are his hardest.
constexpr float kAttackingShare = 0.2f;
constexpr float kSpreadShare = 0.25f;
constexpr int kNewBatsmanBalls = 4;
// Between deliveries the fielders jog to a new field's places.
constexpr float kFieldChangeJog = 12.0f;
// The plainer fielder's place in every field.
constexpr const char* kVariantPosition = "mid off";

// The fielding side as the scene first stands: the attacking field with mid-off.
const std::vector<FielderPlace>& ballingFielderPlaces() {
    static const std::vector<FielderPlace> places = [] {
        std::vector<const char*> names = {kVariantPosition};
        names.insert(names.end(), kAttackingField.begin(), kAttackingField.end());
        return placesAt(kStrikerStart, names);
    }();
    return places;
}
// The fielders' arms, units a second across the ground, one for each figure of the
// roster in turn: most throw about as the batsmen reckon (30), and two have an arm
// that beats their reckoning by half a second from the deep and runs out a batsman
// whose call had too little to spare.
const std::vector<float> kRosterArms = {58.0f, 30.0f, 34.0f, 27.0f, 36.0f, 31.0f, 55.0f, 29.0f};
constexpr float kMidOffArm = 33.0f;
// The player's bowler takes a return only within 2 (the computer's within 3).
// Aimed at a fixed point 2 past him, as in "batting", a return thrown from far
// off the fielder's place ran short or wide (8 in 1000 deliveries never settled);
// each target is kept on the line through him from wherever the fielder stands
// (`ReturnAim`), so every return rolls into his reach. The 2 is the resting place.
constexpr float kThrowPastBowler = 2.0f;
// Sprinting fielders, as fast as the batting side's: the computer lofts only when
// the match asks it to, and then the field must be able to get under the ball.
constexpr float kFielderSpeed = 7.0f;
constexpr float kDeepFielderSpeed = 7.5f;
// Mid-off is the plainer `AiFeilder`: it has no landing marker, so it serves only
// in the ring, where a struck ball passes within its 25-unit chase; and straight,
// where its sideways shift under a lofted ball (along x, at its own depth) is
// across the ball's line, not along it as it would be square of the wicket.
const std::string kVariantFielder = game::fieldPositionObjectName(kVariantPosition);
// The keeper stands back, his gloves at the catching zone.
constexpr Vec3 kKeeperStart{-0.3f, 0.0f, kKeepCenter.z + 0.8f};

// The pitch marker: a bold ring lying on the strip, dark-rimmed so that it shows
// on the pale strip from the bowler's end, with a dot at the very spot.
constexpr float kMarkerOuterRadius = 0.62f;
constexpr float kMarkerInnerRadius = 0.34f;
constexpr float kMarkerRimRadius = 0.74f;
constexpr float kMarkerDotRadius = 0.13f;
constexpr platform::Color kMarkerYellow{1.0f, 0.85f, 0.1f, 1.0f};
constexpr Vec3 kMarkerRimShade{0.12f, 0.1f, 0.05f};
// Just above the strip, so it is never hidden in it.
constexpr float kMarkerLift = render::kPitchTop + 0.004f;

using Mesh = platform::Mesh;

// Both windings: seen from above whichever way the renderer mirrors.
void addQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d, a, c, b, a, d, c});
}

// A flat ring (a disc when `inner` is 0) at `lift` above the ground, in a vertex shade.
void addRing(Mesh& mesh, float inner, float outer, float lift, Vec3 shade) {
    constexpr int kSegments = 40;
    constexpr float kPi = 3.14159265f;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int segment = 0; segment < kSegments; ++segment) {
        const float phi = 2 * kPi * static_cast<float>(segment) / kSegments;
        for (const float radius : {inner, outer}) {
            mesh.vertices.push_back(
                {Vec3(std::cos(phi) * radius, lift, std::sin(phi) * radius), Vec3(0, 1, 0), shade});
        }
    }
    for (int segment = 0; segment < kSegments; ++segment) {
        const auto at = first + static_cast<std::uint32_t>(segment * 2);
        const auto next = first + static_cast<std::uint32_t>(((segment + 1) % kSegments) * 2);
        addQuad(mesh, at, next, next + 1, at + 1);
    }
}

std::shared_ptr<const Mesh> markerMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "pitch-marker";
    addRing(*mesh, kMarkerOuterRadius, kMarkerRimRadius, kMarkerLift, kMarkerRimShade);
    addRing(*mesh, kMarkerInnerRadius, kMarkerOuterRadius, kMarkerLift, Vec3(1.0f));
    addRing(*mesh, kMarkerDotRadius, kMarkerInnerRadius, kMarkerLift, kMarkerRimShade);
    addRing(*mesh, 0.0f, kMarkerDotRadius, kMarkerLift, Vec3(1.0f));
    return mesh;
}

// Standing over the marker and facing the bowler's end: an arrow pointing down at
// the spot. The flat ring alone is a thin sliver seen from behind the bowler.
std::shared_ptr<const Mesh> markerPointerMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "pitch-marker-pointer";
    const auto shape = [&](float grow, Vec3 shade) {
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        // A head (a triangle, tip down) under a short shaft.
        const Vec3 points[] = {{0.0f, 0.28f - grow * 1.6f, 0},
                               {-0.34f - grow, 0.72f - grow * 0.5f, 0},
                               {0.34f + grow, 0.72f - grow * 0.5f, 0},
                               {-0.11f - grow, 0.7f, 0},
                               {0.11f + grow, 0.7f, 0},
                               {0.11f + grow, 1.15f + grow, 0},
                               {-0.11f - grow, 1.15f + grow, 0}};
        for (const Vec3& point : points) {
            // The rim a hair behind the face, towards the striker's end.
            mesh->vertices.push_back({point + Vec3(0, 0, grow > 0 ? 0.01f : 0.0f), Vec3(0, 0, -1), shade});
        }
        mesh->indices.insert(mesh->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 1});
        addQuad(*mesh, first + 3, first + 4, first + 5, first + 6);
    };
    shape(0.05f, kMarkerRimShade);
    shape(0.0f, Vec3(1.0f));
    return mesh;
}

// A mark of the pitch map: a flat disc just above the strip, below the marker's ring,
// about the ball's shadow across so that it reads from the bowler's end.
std::shared_ptr<const platform::Mesh> pitchMapMark() {
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->name = "pitch-map-mark";
    constexpr int kSegments = 16;
    constexpr float kPi = 3.14159265f;
    constexpr float kRadius = 0.26f;
    constexpr float kLift = render::kPitchTop + 0.002f;
    mesh->vertices.push_back({Vec3(0, kLift, 0), Vec3(0, 1, 0), Vec3(1.0f)});
    for (int segment = 0; segment < kSegments; ++segment) {
        const float phi = 2 * kPi * static_cast<float>(segment) / kSegments;
        mesh->vertices.push_back(
            {Vec3(std::cos(phi) * kRadius, kLift, std::sin(phi) * kRadius), Vec3(0, 1, 0), Vec3(1.0f)});
    }
    for (int segment = 0; segment < kSegments; ++segment) {
        const auto here = static_cast<std::uint32_t>(segment + 1);
        const auto next = static_cast<std::uint32_t>((segment + 1) % kSegments + 1);
        // Both windings, as the marker's ring.
        mesh->indices.insert(mesh->indices.end(), {0, here, next, 0, next, here});
    }
    return mesh;
}

// The player's bowling told back to him: the coach over his first ball, the word
// on each ball above the striker, and the pitch map of his last balls.
// Between overs: the button naming the next over's bowler, and the panel of the
// five it opens; the Bowl button bowls the one chosen.
void addBowlerChoice(Runtime& runtime) {
    auto& choice = runtime.createObject("BowlerChoice").addComponent<game::BowlerChoice>();
    GameObject& opener =
        innings::button(runtime, "BowlerButton", kBowlerButtonRect, "", [&choice] { choice.Open(); });
    choice.opener = opener.getComponent<platform::Button>();
    choice.opener->fontSize = innings::kHudFont;
    choice.opener->color = platform::Color{0.85f, 0.45f, 0.1f, 0.95f};
    opener.setActive(false);

    GameObject& panel = menu_style::card(runtime, "BowlerChoicePanel", kBowlerChoiceRect);
    choice.panel = &panel;
    menu_style::caption(runtime, "BowlerChoiceTitle",
                        Rect{kBowlerChoiceRect.x, kBowlerChoiceRect.y + kBowlerChoiceRect.height - 58,
                             kBowlerChoiceRect.width, 50},
                        "Who bowls the next over?", 32, &panel);
    // Three down the left, two and Keep down the right.
    for (int i = 0; i <= game::InningsCard::kBowlers; ++i) {
        const Rect place{
            kBowlerChoiceRect.x + 12 + static_cast<float>(i / 3) * (kBowlerChoiceColumnWidth + 16),
            kBowlerChoiceRect.y + kBowlerChoiceRect.height - 58 -
                (kBowlerChoiceRowHeight + platform::kTargetGap) * static_cast<float>(i % 3 + 1),
            kBowlerChoiceColumnWidth, kBowlerChoiceRowHeight};
        if (i == game::InningsCard::kBowlers) {
            choice.keep = menu_style::button(
                              runtime, "BowlerChoiceKeep", place, "", [&choice] { choice.Keep(); }, &panel)
                              .getComponent<platform::Button>();
            choice.keep->fontSize = 24;
            break;
        }
        GameObject& row = menu_style::button(
            runtime, "BowlerChoice" + std::to_string(i + 1), place, "", [&choice, i] { choice.Choose(i); },
            &panel);
        row.getComponent<platform::Button>()->fontSize = 24;
        choice.choices[static_cast<std::size_t>(i)] = row.getComponent<platform::Button>();
    }
    panel.setActive(false);
}

void addBowlingFeedback(Runtime& runtime) {
    GameObject& word = label(runtime, "BallResultWord", Rect{440, 400, 400, 70}, "", 56);
    word.getComponent<platform::Label>()->color = platform::Color{1.0f, 0.92f, 0.35f, 1};
    runtime.createObject("BallResultFeedback").addComponent<game::BallResultWord>().label =
        word.getComponent<platform::Label>();

    auto& map = runtime.createObject("PitchMap").addComponent<game::PitchMap>();
    const auto mesh = pitchMapMark();
    for (int i = 0; i < game::PitchMap::kBalls; ++i) {
        GameObject& mark = runtime.createObject("PitchMapMark-" + std::to_string(i));
        auto material = std::make_shared<platform::Material>();
        material->name = "pitch-map-mark";
        material->unlit = true;
        mark.addComponent<platform::MeshRenderer>(mesh, material);
        map.marks.push_back(&mark);
    }

    // Over the stands at the top, clear of the score, the striker, the controls and the marker's ring.
    GameObject& coach = runtime.createObject("BowlingCoachPanel");
    coach.addComponent<platform::Image>(kCoachPanelRect, "panel");
    runtime.createObject("BowlingCoachText", &coach)
        .addComponent<platform::Label>(Rect{kCoachPanelRect.x + 12, kCoachPanelRect.y + 6,
                                            kCoachPanelRect.width - 24, kCoachPanelRect.height - 12},
                                       game::BowlingCoach::kText, 23.0f)
        .align = platform::TextAlign::Left;
    auto& coaching = runtime.createObject("BowlingCoach").addComponent<game::BowlingCoach>();
    runtime
        .createObject("BowlingCoachDismiss", &coach)
        // Low on the right, where a thumb finds it, clear of Bowl.
        .addComponent<platform::Button>(Rect{850, 30, 180, 88}, "Got it",
                                        [coaching = &coaching] { coaching->Understood(); })
        .fontSize = 26;
    coaching.overlay = &coach;
}

std::shared_ptr<platform::Material> markerMaterial() {
    auto material = std::make_shared<platform::Material>();
    material->name = "pitch-marker";
    material->color = kMarkerYellow;
    material->unlit = true;
    return material;
}

// The lengths the marker can pitch on, from the bowler's end: bands across the
// strip, shown faintly while the player drags.
struct LengthZone {
    float fromZ, toZ;
    Vec3 shade;
};
constexpr LengthZone kLengthZones[] = {
    {kMarkerMinZ, 13.5f, {0.95f, 0.35f, 0.3f}},  // short
    {13.5f, 15.5f, {0.35f, 0.95f, 0.4f}},        // a good length
    {15.5f, 16.8f, {0.95f, 0.85f, 0.3f}},        // full
    {16.8f, 17.8f, {0.35f, 0.6f, 1.0f}},         // a yorker, at the batsman's feet
    {17.8f, kMarkerMaxZ, {0.9f, 0.9f, 0.9f}},    // a full toss
};

std::shared_ptr<const Mesh> lengthZonesMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "length-zones";
    constexpr float kHalfWidth = render::kPitchHalfWidth;
    // Under the marker, over the strip.
    constexpr float kLift = render::kPitchTop + 0.002f;
    // A hair of strip between bands, so that each edge reads.
    constexpr float kGap = 0.04f;
    for (const LengthZone& zone : kLengthZones) {
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const Vec3& corner :
             {Vec3(-kHalfWidth, kLift, zone.fromZ + kGap), Vec3(kHalfWidth, kLift, zone.fromZ + kGap),
              Vec3(kHalfWidth, kLift, zone.toZ - kGap), Vec3(-kHalfWidth, kLift, zone.toZ - kGap)}) {
            mesh->vertices.push_back({corner, Vec3(0, 1, 0), zone.shade});
        }
        addQuad(*mesh, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

}  // namespace

// The classes of this innings in the field's table of differences.
struct BallingFieldRows {
    using Bowler = game::ball;
    using Trigger = game::trigger;
    using Controller = game::BallController;
    using Judge = game::Aiboundary;
};

void buildBallingScene(Runtime& runtime) {
    // The pitch marker is drawn: the player places it where he wants the ball to pitch.
    // The release trigger and the run-up stop reach across both sides of the
    // stumps: the player may switch the side he bowls from.
    const InningsField<BallingFieldRows> field = addInningsField<BallingFieldRows>(
        runtime,
        FieldLayout{.toss = 2,
                    .developmentOvers = kDevelopmentOvers,
                    .battingKit = kBattingKit,
                    .bowlingKit = kBowlingKit,
                    .batsmen = KitSide::Computer,
                    .markerStart = kMarkerStart,
                    .strikerStart = kStrikerStart,
                    .strikerRadius = kStrikerRadius,
                    .nonStrikerStart = kNonStrikerStart,
                    .bowlerMark = Vec3(kBowlerX, 0, kBowlerMarkZ),
                    .releaseX = 0.0f,
                    .releaseWidth = kBothSidesWidth,
                    .ballRest = kBallRest,
                    .bounceScalar = kBounceScalar,
                    .spinScalar = kSpinScalar,
                    .timingZones = kTimingZones,
                    .zoneBand = kZoneBand,
                    .keepCenter = kKeepCenter,
                    .keepSize = kKeepSize,
                    .impactCenter = kImpactCenter,
                    .impactSize = kImpactSize,
                    .wideCenter = kWideCenter,
                    .wideSize = kWideSize,
                    .legSideWideCenter = batting::kLegSideWideCenter,
                    .legSideWideSize = batting::kLegSideWideSize},
        [](GameObject& marker) {
            marker.addComponent<platform::MeshRenderer>(markerMesh(), markerMaterial());
        });
    game::ball& bowlerBehaviour = field.bowlerBehaviour;
    game::BallController& controller = field.controller;
    controller.tim = field.timingZones;

    addStrikersBat<game::Controller>(runtime, kStrikerStart, field.impactSensor, kBatBoundaryX);
    auto& computerBatsman = runtime.createObject("ComputerBatsman").addComponent<game::BatAi>();

    // --- the delivery camera, behind the bowler's arm ---
    GameObject& camera =
        addCamera(runtime, "DeliveryCamera", Vec3(0.0f, 4.2f, -22.0f), Vec3(0, 0, 0.7f), 24.0f);
    camera.addComponent<game::Cambal>().bant = &field.ball.transform();

    // --- the HUD: the marker's drag surface first, so the controls lie on top of it ---
    GameObject& markerSurface = runtime.createObject("MarkerSurface");
    markerSurface.addComponent<platform::DragSurface>(kMarkerSurface);
    auto& dragger = markerSurface.addComponent<game::MarkerDraggerScript>();
    dragger.marker = &field.marker;
    dragger.boundaryPointX = kMarkerBoundX;
    dragger.minBoundaryPointZ = kMarkerMinZ;
    dragger.maxBoundaryPointZ = kMarkerMaxZ;
    GameObject& pointer = runtime.createObject("MarkerPointer");
    pointer.transform().setParent(&field.marker, false);
    pointer.addComponent<platform::MeshRenderer>(markerPointerMesh(), markerMaterial());
    dragger.pointer = &pointer;
    GameObject& zones = runtime.createObject("LengthZones");
    auto zonesMaterial = std::make_shared<platform::Material>();
    zonesMaterial->name = "length-zones";
    zonesMaterial->color = platform::Color{1.0f, 1.0f, 1.0f, 0.3f};
    zonesMaterial->unlit = true;
    zones.addComponent<platform::MeshRenderer>(lengthZonesMesh(), zonesMaterial);
    zones.setActive(false);
    dragger.lengthZones = &zones;

    GameObject& wicketBanner =
        addScoreboard(runtime, controller, field.umpiring,
                      ScoreboardRows{[](GameObject& board) { board.addComponent<game::Aiscore>(); }, false});

    auto& manager = runtime.createObject("Manager").addComponent<game::Manager>();

    const SpeedControl ballSpeed = addSpeedControl(
        runtime, "BallSpeedSlider", kBallSpeedSliderRect, kStartingBallSlider,
        [manager = &manager] { manager->ChangeBallSpeed(); }, "BallSpeedText");
    manager.ballSpeedSlider = &ballSpeed.slider;
    manager.ballSpeedText = &ballSpeed.reading;
    manager.minInGameBallSpeed = kMinimumBallSpeed;
    manager.maxInGameBallSpeed = kMaximumBallSpeed;
    manager.minRealWorldBallSpeed = kMinimumBallSpeedKmph;
    manager.maxRealWorldBallSpeed = kMaximumBallSpeedKmph;

    // The in-flight speed while trajectory markers are on: hidden, in the in-game
    // range, following the ball-speed slider.
    GameObject& inFlightSpeed = runtime.createObject("InFlightSpeedSlider");
    auto& inFlight = inFlightSpeed.addComponent<platform::Slider>(Rect{24, 120, 280, 30});
    inFlight.minimum = kMinimumBallSpeed;
    inFlight.maximum = kMaximumBallSpeed;
    inFlightSpeed.setActive(false);
    controller.slia = &inFlight;

    GameObject& batSpeed = runtime.createObject("BatSpeedSlider");
    batSpeed.addComponent<platform::Slider>(Rect{0, 0, 0, 0}).setValueSilently(kComputerBatSlider);
    batSpeed.setActive(false);
    manager.batSpeedSlider = &batSpeed;
    manager.minInGameBatSpeed = kMinimumBatSpeed;
    manager.maxInGameBatSpeed = kMaximumBatSpeed;
    manager.minRealWorldBatSpeed = kMinimumBatSpeedKmph;
    manager.maxRealWorldBatSpeed = kMaximumBatSpeedKmph;

    button(runtime, "BallTypeButton", kBallTypeButtonRect, "",
           [manager = &manager] { manager->OnBallTypeButton(); });
    GameObject& typePicture = runtime.createObject("BallTypePicture");
    const Rect pictureRect{kBallTypeButtonRect.x + 8, kBallTypeButtonRect.y + 8,
                           kBallTypeButtonRect.width - 16, kBallTypeButtonRect.height - 16};
    manager.ballTypeimage = &typePicture.addComponent<platform::Image>(pictureRect, "ball-straight");
    manager.str = "ball-straight";
    manager.rig = "ball-spin-right";
    manager.lef = "ball-spin-left";

    manager.trajectoryButtonText = &addTrajectoryToggle(
        runtime, kTrajectoryButtonRect, [manager = &manager] { manager->OnTrajectoryButton(); });

    // The bowler delivers from the other side of the stumps; only between deliveries.
    button(runtime, "SwitchSideButton", kSwitchSideButtonRect, "Switch side",
           [manager = &manager, bowler = &bowlerBehaviour] {
               if (bowler->IsBallThrown()) {
                   return;
               }
               manager->OnSwitchSide();
               bowler->SwitchSide();
           })
        .getComponent<platform::Button>()
        ->fontSize = 24;

    button(runtime, "BowlButton", kBowlButtonRect, "Bowl", [bowler = &bowlerBehaviour] {
        if (game::BowlingCoach::instance) {
            game::BowlingCoach::instance->BowlPressed();
        }
        bowler->ThrowBall();
    });

    bowlerBehaviour.resetPanel =
        &addResetButton(runtime, kResetButtonRect, game::Innings::balling, controller);

    addFieldingSide(
        runtime,
        FieldingSideLinks{game::Innings::balling, ballingFielderPlaces(), kKeeperStart, kBowlingKit,
                          field.ball, field.ballLook, wicketBanner, *controller.wide, camera, field.bowler,
                          field.striker.transform(), field.roster, field.umpiring, kThrowPastBowler, true,
                          kFielderSpeed, kDeepFielderSpeed, kVariantFielder.c_str()});
    computerBatsman.offRoster.push_back(runtime.find(kVariantFielder));
    for (std::size_t i = 0; i < field.roster.fielders.size(); ++i) {
        if (auto* fielder = field.roster.fielders[i]->getComponent<game::Fielder>()) {
            fielder->throwSpeed = kRosterArms[i % kRosterArms.size()];
        }
    }
    if (auto* midOff = runtime.find(kVariantFielder)->getComponent<game::AiFeilder>()) {
        midOff->throwSpeed = kMidOffArm;
    }
    auto& captain = runtime.createObject("FieldCaptain").addComponent<game::BallingField>();
    captain.figures = field.roster.fielders;
    captain.plans = {{game::FieldKind::attacking, kAttackingField, 0.0f},
                     {game::FieldKind::saving, kSavingField, kRingBackOnTheSingle},
                     {game::FieldKind::spread, kSpreadField, kRingBackOnTheSingle}};
    captain.loftingPlans = {{game::FieldKind::attacking, kLoftingAttackingField, 0.0f}};
    captain.loftingFloor = game::bat_ai_tuning::kFloorLoftMatters;
    captain.sweeperChoices = kSweeperChoices;
    captain.striker = kStrikerStart;
    captain.attackingShare = kAttackingShare;
    captain.spreadShare = kSpreadShare;
    captain.newBatsmanBalls = kNewBatsmanBalls;
    captain.ringSpeed = kFielderSpeed;
    captain.deepSpeed = kDeepFielderSpeed;
    captain.jogSpeed = kFieldChangeJog;
    addBowlingFeedback(runtime);
    innings::hideControlsUnderSignal(runtime, game::Innings::balling, wicketBanner,
                                     {runtime.findIncludingInactive("ResetButton")});
    addBowlerChoice(runtime);
    addPausePanel(runtime);
    innings::anchorHudToCorners(runtime);
}

void registerBallingScene(Runtime& runtime) {
    runtime.registerScene("balling", buildBallingScene);
}

}  // namespace scenes
