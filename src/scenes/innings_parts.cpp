/*
 * Builds the physical and visual pieces of an innings scene: umpiring and sound objects, pitch
 * margin, wickets, figures, ball, trigger volumes and HUD widgets. The functions create objects
 * through the Runtime, place them from shared layout constants, and mostly hand back references or
 * pointers that the caller wires into the play. Collider sizes and trigger positions use the same
 * radii, so changing one constant shifts where contacts happen. The small makers trigger, label
 * and button are the base for the rest, and addScoreboard uses label, addTimingGauges and
 * addWicketBanner for its part of the HUD.
 */
#include "scenes/innings_parts.h"

#include "fielding/feildset.h"
#include "match/over.h"
#include "match/stumps_controller_script.h"
#include "match/transfervalue.h"
#include "match/wicketnoball.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/renderable.h"
#include "platform/sdl_audio.h"
#include "presentation/audio_manager_script.h"
#include "render/materials.h"
#include "scenes/innings_hud.h"
#include "scenes/stadium.h"

namespace scenes::innings {

using platform::Collider;
using platform::GameObject;
using platform::Rect;
using platform::RigidBody;
using platform::Runtime;
using platform::Shape;
using platform::Vec3;

// The umpiring gets its pointer to the field roster here, and the two clip holders are children of
// the audio manager, which reaches them through its holder fields.
MatchDesk addMatchDesk(Runtime& runtime) {
    runtime.createObject("Transfervalue").addComponent<game::Transfervalue>();
    runtime.createObject("Match").addComponent<game::Over>();
    auto& umpiring = runtime.createObject("Wicketnoball").addComponent<game::Wicketnoball>();
    auto& roster = runtime.createObject("FieldManager").addComponent<game::feildset>();
    umpiring.fm = &roster;

    auto& sounds = runtime.createObject("AudioManager").addComponent<game::AudioManagerScript>();
    GameObject& bounceHolder = runtime.createObject("BounceAudio", &sounds.gameObject());
    bounceHolder.addComponent<platform::AudioSource>(platform::kBounceClip);
    GameObject& batHitHolder = runtime.createObject("BatHitAudio", &sounds.gameObject());
    batHitHolder.addComponent<platform::AudioSource>(platform::kBatHitClip);
    sounds.bounceAudioHolder = &bounceHolder;
    sounds.batHitAudioHolder = &batHitHolder;
    return MatchDesk{umpiring, roster, sounds};
}

// A box on the negative x side only, from -kPitchMarginOuterX to -kPitchHalfWidth, so it meets the
// pitch's edge without overlapping it. It is 0.2 thick with its centre 0.1 below kPitchTop, which
// puts its upper face level with the pitch. The object itself is not moved; the collider's offset
// does the placing.
void addPitchMargin(Runtime& runtime) {
    GameObject& margin = runtime.createObject("PitchMargin");
    margin.setTag("Pitch");
    margin
        .addComponent<Collider>(
            Shape::box(Vec3(kPitchMarginOuterX - render::kPitchHalfWidth, 0.2f,
                            render::kPitchEndZ - kPitchMarginStartZ)),
            false,
            Vec3(-(kPitchMarginOuterX + render::kPitchHalfWidth) * 0.5f, render::kPitchTop - 0.1f,
                 (kPitchMarginStartZ + render::kPitchEndZ) * 0.5f))
        .setMaterial(pitchMaterial());
}

// Describes the wicket as limits for the ball's centre, not its surface, which is why the ball's
// radius is added to the width and the top. The outer stumps stand kStumpSpacing from the middle,
// so a centre up to spacing, half a stump and one radius away still touches one. The bottom is the
// pitch's surface itself, with no radius added.
game::WicketLine strikersWicketLine() {
    game::WicketLine line;
    line.ballRadius = kBallRadius;
    // The bowler's end has the smaller z, so subtracting half a stump and a radius gives the
    // ball's centre at the moment it meets the front face.
    line.z = render::kStrikerStumpsZ - kStumpThickness * 0.5f - kBallRadius;
    line.halfWidth = kStumpSpacing + kStumpThickness * 0.5f + kBallRadius;
    line.bottom = render::kPitchTop;
    line.top = render::kPitchTop + kStumpClearance + kStumpHeight + kBallRadius;
    line.legSideX = line.halfWidth;
    line.creaseZ = render::kStrikerCreaseZ;
    return line;
}

// Three stumps across x at -kStumpSpacing, 0 and +kStumpSpacing, their names ending in 0, 1 and 2.
// The tag is what tells one wicket's stumps from the other's in a collision.
std::vector<GameObject*> buildWicket(Runtime& runtime, const std::string& name, float z,
                                     const std::string& tag) {
    std::vector<GameObject*> stumps;
    for (int i = -1; i <= 1; ++i) {
        GameObject& stump = runtime.createObject(name + std::to_string(i + 1));
        stump.setTag(tag);
        stump.transform().setPosition(Vec3(static_cast<float>(i) * kStumpSpacing,
                                           render::kPitchTop + kStumpClearance + kStumpHeight * 0.5f, z));
        // The mesh stands on y 0; the body's centre is halfway up.
        GameObject& look = runtime.createObject(name + "Look" + std::to_string(i + 1), &stump);
        look.transform().setLocalPosition(Vec3(0, -kStumpHeight * 0.5f, 0));
        look.addComponent<platform::MeshRenderer>(render::stump(),
                                                  render::surfaceMaterial(render::Surface::Stumps));
        stump.addComponent<Collider>(Shape::box(Vec3(kStumpThickness, kStumpHeight, kStumpThickness)))
            .setMaterial(platform::PhysicsMaterial{0.3f, 0.5f, 0.0f});
        auto& body = stump.addComponent<RigidBody>(kStumpMass);
        // The stumps start kStumpClearance above the pitch; with gravity on they would drop from
        // there instead of standing still until struck.
        body.setUseGravity(false);
        stumps.push_back(&stump);
    }
    return stumps;
}

// The list holds the striker's stumps at 0 to 2 and the bowler's at 3 to 5, so keep this order for
// code that indexes it. Only the striker's carry the "Stump" tag. The controller receives the same
// six that are returned.
std::vector<GameObject*> addWickets(Runtime& runtime) {
    std::vector<GameObject*> stumps = buildWicket(runtime, "Stump", render::kStrikerStumpsZ, "Stump");
    for (GameObject* stump : buildWicket(runtime, "BowlerStump", render::kBowlerStumpsZ, "Untagged")) {
        stumps.push_back(stump);
    }
    auto& stumpsController =
        runtime.createObject("StumpsController").addComponent<game::StumpsControllerScript>();
    stumpsController.stumps = stumps;
    return stumps;
}

// Bare position markers at ground height on the centre line: they get no mesh and no collider, so
// only their z means anything.
Creases addCreases(Runtime& runtime) {
    GameObject& strikerCrease = runtime.createObject("StrikerCrease");
    strikerCrease.transform().setPosition(Vec3(0, 0, render::kStrikerCreaseZ));
    GameObject& bowlerCrease = runtime.createObject("BowlerCrease");
    bowlerCrease.transform().setPosition(Vec3(0, 0, render::kBowlerCreaseZ));
    return Creases{strikerCrease, bowlerCrease};
}

GameObject& addStrikerFigure(Runtime& runtime, int kit, Vec3 start, float radius) {
    GameObject& striker = makeFigure(runtime, FigureOptions{"Striker", FigureRole::Striker, kit, "Batsman"});
    striker.transform().setPosition(start);
    // Facing the bowler: his clips are made for that.
    striker.transform().setEulerAngles(Vec3(0, 180, 0));
    // A trigger, so a delivery passing close by does not bounce off him.
    striker.addComponent<Collider>(Shape::capsule(radius, 1.8f), true, Vec3(0, 0.9f, 0));
    // Kinematic, so collisions and gravity do not move him; his place is set through his
    // transform.
    striker.addComponent<RigidBody>(70.0f).setKinematic(true);
    return striker;
}

// Unlike the striker, he is given no collider, body or turn here.
GameObject& addNonStrikerFigure(Runtime& runtime, int kit, Vec3 start) {
    GameObject& nonStriker =
        makeFigure(runtime, FigureOptions{"NonStriker", FigureRole::NonStriker, kit, ""});
    nonStriker.transform().setPosition(start);
    return nonStriker;
}

// His collider is solid, not a trigger, and centred 0.9 up so that the 1.8 capsule stands on his
// feet.
BowlerFigure addBowlerFigure(Runtime& runtime, int kit, Vec3 mark) {
    GameObject& bowler = makeFigure(runtime, FigureOptions{"Bowler", FigureRole::Bowler, kit, "Bowler"});
    bowler.transform().setPosition(mark);
    // Below the resting ball's 2.2.
    bowler.addComponent<Collider>(Shape::capsule(kBowlerRadius, 1.8f), false, Vec3(0, 0.9f, 0));
    bowler.addComponent<RigidBody>(80.0f).setKinematic(true);
    // A mesh only, parented to the hand so it follows the arm. The ball that is actually bowled is
    // the separate object from addBall, whose look starts hidden, so two balls are not seen at
    // once.
    GameObject& ballInHand = runtime.createObject("BallInHand", &handPoint(bowler));
    ballInHand.addComponent<platform::MeshRenderer>(render::ball(kBallRadius),
                                                    render::surfaceMaterial(render::Surface::Ball));
    return BowlerFigure{bowler, ballInHand};
}

// The box is 0.5 deep and centred 0.25 past the crease, so its near face lies exactly on the
// crease line. It reaches from the ground to a height of 2.
GameObject& addReleaseVolume(Runtime& runtime, float x, float width) {
    return trigger(runtime, "ReleaseTrigger", "Untagged", Vec3(x, 1.0f, render::kBowlerCreaseZ + 0.25f),
                   Vec3(width, 2.0f, 0.5f));
}

// Placed so that the bowler's capsule first touches it when his centre is at kRunUpEndZ: the near
// face is at kRunUpEndZ + kBowlerRadius, and the extra 0.25 is half the box's depth. Changing his
// radius therefore does not change where he stops.
GameObject& addRunUpStopVolume(Runtime& runtime, float x, float width) {
    return trigger(runtime, "RunUpStop", "Untagged", Vec3(x, 0.8f, kRunUpEndZ + kBowlerRadius + 0.25f),
                   Vec3(width, 1.6f, 0.5f));
}

// Collider and body sit on the ball, the mesh on a child, so the look can be hidden while the
// physics stays active.
BallParts addBall(Runtime& runtime, Vec3 rest) {
    GameObject& ball = runtime.createObject("Ball");
    ball.setTag("Ball");
    ball.transform().setPosition(rest);
    ball.addComponent<Collider>(Shape::sphere(kBallRadius)).setMaterial(ballMaterial());
    auto& body = ball.addComponent<RigidBody>(kBallMass);
    // Without this the ball would fall from its resting place in the air before it is bowled.
    body.setUseGravity(false);
    GameObject& look = runtime.createObject("BallLook", &ball);
    dressBall(look, kBallRadius);
    look.setActive(false);  // in the bowler's hand until the release
    return BallParts{ball, look};
}

// Returns a recipe, not an object: each call makes a new marker. It captures nothing, so it can be
// kept and run at any later time. The markers have no collider, so the ball passes through them.
platform::ObjectTemplate trajectoryMarkerTemplate() {
    return [](Runtime& runtime) -> GameObject& {
        GameObject& marker = runtime.createObject("TrajectoryMarker");
        marker.addComponent<platform::MeshRenderer>(render::ball(kBallRadius),
                                                    render::surfaceMaterial(render::Surface::Ball));
        return marker;
    };
}

// One trigger per zone, returned in the order of the layouts and told apart by tag. All share the
// band's width and height and stand on y 0. A zone from nearZ 4 to farZ 6 gives length 2 and
// centre 5; farZ must be the larger, or the box has no valid depth.
std::vector<GameObject*> addTimingZones(Runtime& runtime, const std::vector<ZoneLayout>& zones,
                                        ZoneBand band) {
    std::vector<GameObject*> volumes;
    for (const ZoneLayout& zone : zones) {
        const float length = zone.farZ - zone.nearZ;
        volumes.push_back(&trigger(
            runtime, std::string("Zone-") + zone.tag, zone.tag,
            Vec3((band.minimumX + band.maximumX) * 0.5f, band.height * 0.5f, zone.nearZ + length * 0.5f),
            Vec3(band.maximumX - band.minimumX, band.height, length)));
    }
    return volumes;
}

// The collider's last argument makes it report overlaps without blocking anything.
GameObject& trigger(Runtime& runtime, const std::string& name, const std::string& tag, Vec3 center, Vec3 size,
                    GameObject* parent) {
    GameObject& object = runtime.createObject(name, parent);
    object.setTag(tag);
    object.transform().setPosition(center);
    object.addComponent<Collider>(Shape::box(size), true);
    return object;
}

// Returns the object, not the widget, so callers can add components to it, as addScoreboard does
// with the over label.
GameObject& label(Runtime& runtime, const std::string& name, Rect rect, const std::string& text, float size,
                  platform::TextAlign align) {
    GameObject& object = runtime.createObject(name);
    auto& widget = object.addComponent<platform::Label>(rect, text, size);
    widget.align = align;
    return object;
}

// The button keeps onClick, so whatever it captures by reference or pointer must live as long as
// the button. The text may be empty: addTrajectoryToggle lays its own label over the same
// rectangle.
GameObject& button(Runtime& runtime, const std::string& name, Rect rect, const std::string& text,
                   std::function<void()> onClick) {
    GameObject& object = runtime.createObject(name);
    object.addComponent<platform::Button>(rect, text, std::move(onClick));
    return object;
}

TimingGauges addTimingGauges(Runtime& runtime) {
    // Between the run/bowl button below and the replay control above.
    constexpr Rect kPanel{1006, 164, 254, 108};
    constexpr float kLabelWidth = 88;  // "Timing" at the HUD's size
    constexpr float kRowHeight = 32;
    GameObject& gauges = runtime.createObject("TimingGauges");
    // The panel and its rows keep to the bottom right together on any shape.
    const auto keepToTheBottomRight = [](platform::Widget& widget) {
        // Set by hand because anchorHudToCorners only fills in automatic anchors, and by thirds it
        // would split the panel. In the 720-high layout the bottom third ends at 240: the panel's
        // middle is at 218, but the upper row's is at 244, so that row would drift away on other
        // screen shapes.
        widget.anchor = platform::Anchor::Right;
        widget.verticalAnchor = platform::VerticalAnchor::Bottom;
    };
    keepToTheBottomRight(gauges.addComponent<platform::Image>(kPanel, "panel"));
    // The rows are children of this object, so the delivered ball shows or hides the whole set by
    // switching it alone.
    gauges.setActive(false);
    // Each gauge is named on its left; the bar takes the rest of the panel's width.
    auto gauge = [&](const char* name, const char* caption, float y, float maximum) -> platform::Slider& {
        auto& label = runtime.createObject(std::string("TimingGaugeLabel-") + name, &gauges)
                          .addComponent<platform::Label>(Rect{kPanel.x + 10, y, kLabelWidth, kRowHeight},
                                                         caption, kHudFont);
        label.align = platform::TextAlign::Left;
        keepToTheBottomRight(label);
        // Works out at 1006 + 10 + 88 + 4 = 1108, leaving a bar 142 wide that ends 10 short of the
        // panel's right edge.
        const float barLeft = kPanel.x + 10 + kLabelWidth + 4;
        auto& slider = runtime.createObject(std::string("TimingGauge-") + name, &gauges)
                           .addComponent<platform::Slider>(
                               Rect{barLeft, y, kPanel.x + kPanel.width - 10 - barLeft, kRowHeight});
        keepToTheBottomRight(slider);
        // The bars only display a grade; the player must not be able to drag them.
        slider.interactable = false;
        // Full at the best grade each gauge is given.
        slider.maximum = maximum;
        return slider;
    };
    // Heights are measured upwards: this row spans 228 to 260 and the one below it 176 to 208,
    // each 12 from the panel's edge.
    platform::Slider& slid = gauge("slid", "Timing", kPanel.y + kPanel.height - 12 - kRowHeight, 1.2f);
    platform::Slider& slide = gauge("slide", "Swing", kPanel.y + 12, 2.0f);
    return TimingGauges{gauges, slid, slide};
}

// Starts hidden. addScoreboard gives this one object to the delivered ball, the umpiring and the
// dismissal banner, and hangs the names under it, so they appear and vanish together.
GameObject& addWicketBanner(Runtime& runtime) {
    GameObject& wicketBanner = runtime.createObject("WicketBanner");
    wicketBanner.addComponent<platform::Image>(Rect{490, 470, 300, 110}, "banner-out");
    wicketBanner.setActive(false);
    return wicketBanner;
}

}  // namespace scenes::innings
