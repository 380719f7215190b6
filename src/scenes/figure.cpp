/*
 * Builds the cricketers and the umpire of a scene as trees of joints with meshes, and the clips
 * and state machines that move them. Poses are written as joint angles in a Body, turned by toPose
 * into rotations keyed by joint name, and gathered into clips, which the controller of each role
 * links through named parameters. makeFigure assembles joints under those same names, dresses them
 * with shared part meshes and adds an Animator, so a joint renamed on one side alone no longer
 * matches its pose. Kit colours are recognised afterwards by their material, which lets setKit and
 * wearKit find the coloured parts of a finished figure.
 */
#include "scenes/figure.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

#include "platform/math.h"
#include "presentation/materialss.h"
#include "render/materials.h"
#include "render/meshes.h"

namespace scenes {

using platform::AnimationClip;
using platform::AnimatorController;
using platform::AnimatorTransition;
using platform::GameObject;
using platform::Vec3;
using render::MeshBuilder;
using render::MeshPointer;

namespace {

// ---------------------------------------------------------------------------
// Proportions. Hips stand 0.95 above the feet; the two links under the hips
// (crouchLower, crouchUpper) fold like a knee so that a pose can lower the body
// while the feet stay on the ground: rotations are all a pose can give.
constexpr float kHipHeight = 0.95f;
// Two equal links add up to the standing hip height, 0.475 + 0.475 = 0.95. They have to stay
// equal: toPose folds them by opposite angles, and only equal lengths keep the hips directly above
// the feet.
constexpr float kCrouchLink = kHipHeight * 0.5f;
constexpr float kHipJointDrop = 0.06f;  // leg joints sit this far below the hips joint
constexpr float kThigh = 0.44f;
constexpr float kShin = 0.41f;
constexpr float kSole = 0.04f;  // foot joint to the bottom of the shoe
// 0.44 + 0.41 + 0.04 = 0.89, exactly the height of the leg joints, 0.95 - 0.06. A change to one
// length needs a matching change elsewhere, or the shoes of a standing figure float or sink.
constexpr float kLegLength = kThigh + kShin + kSole;
constexpr float kShoulderHeight = 0.46f;  // above the spine joint
constexpr float kShoulderWidth = 0.24f;
constexpr float kUpperArm = 0.30f;
constexpr float kForearm = 0.26f;

// ---------------------------------------------------------------------------
// Part meshes, made once and shared by every figure.

struct PartMeshes {
    // The meshes are split by material as well as by joint: helmet and grille, or coat and torso,
    // are separate because a renderer takes one material. Each mesh is modelled around the origin
    // of the joint that carries it.
    MeshPointer pelvis, torso, head, upperArm, forearm, hand, glove, keeperGlove, thigh, shin, pad, shoe;
    MeshPointer helmet, grille, cap, umpireHat, umpireCoat, bat, finger;
};

const PartMeshes& parts() {
    // Built on the first call and kept for the rest of the run, so every figure holds pointers to
    // the same meshes and making another figure builds no geometry.
    static const PartMeshes meshes = [] {
        PartMeshes m;
        // Trousers are the kit colour a shade darker, through vertex colour.
        const Vec3 trousers(0.72f);
        m.pelvis =
            MeshBuilder("pelvis").ellipsoid(Vec3(0.17f, 0.12f, 0.11f), Vec3(0, 0.0f, 0), trousers).build();
        m.torso = MeshBuilder("torso")
                      .ellipsoid(Vec3(0.18f, 0.27f, 0.115f), Vec3(0, 0.25f, 0))
                      .ellipsoid(Vec3(0.235f, 0.085f, 0.115f), Vec3(0, 0.45f, 0))
                      .build();
        m.head = MeshBuilder("head")
                     .cylinder(Vec3(0, -0.03f, 0), Vec3(0, 0.09f, 0), 0.052f, 0.048f)
                     .ellipsoid(Vec3(0.092f, 0.112f, 0.102f), Vec3(0, 0.17f, 0.005f))
                     .ellipsoid(Vec3(0.097f, 0.085f, 0.1f), Vec3(0, 0.215f, -0.012f), Vec3(0.18f))  // hair
                     .box(Vec3(0.028f, 0.04f, 0.03f), Vec3(0, 0.16f, 0.108f), Vec3(0.92f))          // nose
                     .build();
        // Limb meshes start at their joint and run down -y for the length constant that also
        // places the next joint in makeFigure. The sphere at the origin fills the gap that opens
        // when the joint bends.
        m.upperArm = MeshBuilder("upper-arm")
                         .sphere(0.062f, Vec3(0.0f))
                         .cylinder(Vec3(0.0f), Vec3(0, -kUpperArm, 0), 0.058f, 0.047f)
                         .build();
        m.forearm = MeshBuilder("forearm")
                        .sphere(0.047f, Vec3(0.0f))
                        .cylinder(Vec3(0.0f), Vec3(0, -kForearm, 0), 0.045f, 0.035f)
                        .build();
        m.hand = MeshBuilder("hand").ellipsoid(Vec3(0.034f, 0.052f, 0.045f), Vec3(0, -0.045f, 0)).build();
        m.glove = MeshBuilder("glove").box(Vec3(0.085f, 0.11f, 0.085f), Vec3(0, -0.045f, 0)).build();
        m.keeperGlove =
            MeshBuilder("keeper-glove").box(Vec3(0.12f, 0.16f, 0.1f), Vec3(0, -0.06f, 0.01f)).build();
        m.thigh = MeshBuilder("thigh")
                      .sphere(0.08f, Vec3(0.0f), trousers)
                      .cylinder(Vec3(0.0f), Vec3(0, -kThigh, 0), 0.08f, 0.06f, trousers)
                      .build();
        m.shin = MeshBuilder("shin")
                     .sphere(0.06f, Vec3(0.0f), trousers)
                     .cylinder(Vec3(0.0f), Vec3(0, -kShin, 0), 0.058f, 0.044f, trousers)
                     .build();
        // The pad lies in front of the shin: its box is 0.1 deep around z = 0.045, so its front is
        // at 0.095. The three darker ribs reach 0.102 and stand out by 0.007.
        m.pad = MeshBuilder("pad")
                    .box(Vec3(0.15f, 0.5f, 0.1f), Vec3(0, -0.19f, 0.045f))
                    .ellipsoid(Vec3(0.085f, 0.065f, 0.055f), Vec3(0, 0.04f, 0.075f))
                    .box(Vec3(0.02f, 0.46f, 0.01f), Vec3(-0.045f, -0.19f, 0.097f), Vec3(0.82f))
                    .box(Vec3(0.02f, 0.46f, 0.01f), Vec3(0.0f, -0.19f, 0.097f), Vec3(0.82f))
                    .box(Vec3(0.02f, 0.46f, 0.01f), Vec3(0.045f, -0.19f, 0.097f), Vec3(0.82f))
                    .build();
        // Both boxes end at y = -0.04, the depth of kSole: -0.0075 - 0.0325 for the upper and
        // -0.03 - 0.01 for the dark sole. The sole is 0.002 wider and longer, so its sides show
        // instead of coinciding with the upper's.
        m.shoe = MeshBuilder("shoe")
                     .box(Vec3(0.1f, 0.065f, 0.25f), Vec3(0, -0.0075f, 0.05f))
                     .box(Vec3(0.102f, 0.02f, 0.252f), Vec3(0, -kSole + 0.01f, 0.05f), Vec3(0.25f))
                     .build();
        m.helmet = MeshBuilder("helmet")
                       .ellipsoid(Vec3(0.118f, 0.105f, 0.125f), Vec3(0, 0.215f, -0.008f))
                       .box(Vec3(0.2f, 0.015f, 0.075f), Vec3(0, 0.235f, 0.13f))
                       .build();
        // Built apart from the helmet because makeFigure gives it metal while the helmet takes the
        // kit colour. The upright bars sit 0.005 in front of the cross bars, less than a bar's
        // radius, so they touch.
        MeshBuilder grille("grille");
        for (const float y : {0.09f, 0.13f, 0.17f}) {
            grille.cylinder(Vec3(-0.085f, y, 0.12f), Vec3(0.085f, y, 0.12f), 0.006f, 0.006f, Vec3(1.0f), 5);
        }
        for (const float x : {-0.03f, 0.03f}) {
            grille.cylinder(Vec3(x, 0.07f, 0.125f), Vec3(x, 0.23f, 0.125f), 0.006f, 0.006f, Vec3(1.0f), 5);
        }
        m.grille = grille.build();
        m.cap = MeshBuilder("cap")
                    .ellipsoid(Vec3(0.102f, 0.065f, 0.108f), Vec3(0, 0.228f, -0.004f))
                    .box(Vec3(0.15f, 0.012f, 0.1f), Vec3(0, 0.215f, 0.135f))
                    .build();
        m.umpireHat =
            MeshBuilder("umpire-hat")
                .cylinder(Vec3(0, 0.205f, 0), Vec3(0, 0.215f, 0), 0.17f, 0.17f)
                .cylinder(Vec3(0, 0.205f, 0), Vec3(0, 0.31f, 0), 0.105f, 0.095f)
                .cylinder(Vec3(0, 0.235f, 0), Vec3(0, 0.25f, 0), 0.107f, 0.105f, Vec3(0.2f))  // band
                .build();
        // The umpire's long white coat: over the shirt from the shoulders, flaring
        // past the hips, its buttons down the front.
        m.umpireCoat = MeshBuilder("umpire-coat")
                           .cylinder(Vec3(0, 0.47f, 0), Vec3(0, -0.2f, 0), 0.2f, 0.235f, Vec3(1.0f), 12)
                           .ellipsoid(Vec3(0.245f, 0.09f, 0.125f), Vec3(0, 0.45f, 0))
                           .box(Vec3(0.02f, 0.5f, 0.01f), Vec3(0, 0.15f, 0.205f), Vec3(0.85f))
                           .build();
        // The umpire's raised finger: along the hand, so the "out" pose points it at the sky.
        m.finger = MeshBuilder("finger")
                       .cylinder(Vec3(0, -0.06f, 0.01f), Vec3(0, -0.15f, 0.01f), 0.013f, 0.011f)
                       .sphere(0.011f, Vec3(0, -0.15f, 0.01f))
                       .build();
        // The bat hangs from the grip along -y; its face looks along -x, so in the
        // side-on stance it faces the bowler.
        m.bat = MeshBuilder("bat")
                    .cylinder(Vec3(0, 0.11f, 0), Vec3(0, -0.16f, 0), 0.017f, 0.017f, Vec3(0.22f), 8)
                    .box(Vec3(0.035f, 0.56f, 0.108f), Vec3(0.0f, -0.44f, 0))
                    .box(Vec3(0.03f, 0.5f, 0.05f), Vec3(0.025f, -0.44f, 0), Vec3(0.9f))
                    .build();
        return m;
    }();
    return meshes;
}

// ---------------------------------------------------------------------------
// Poses: every joint's Euler angles in degrees, so every key sets the whole body
// and a fade between any two states never leaves a limb behind.

struct Body {
    float yaw = 0;     // the whole body about the vertical, over the feet
    float crouch = 0;  // how far the hips drop, the knees bending to keep the feet down
    Vec3 hips{0.0f}, spine{0.0f}, head{0.0f};
    // The defaults are a relaxed stand: arms six degrees away from the sides, elbows slightly
    // bent. A pose that leaves a joint out gets these values, not those of the pose before it. The
    // signs of z mirror each other, as positive z swings the right arm outwards and the left arm
    // inwards.
    Vec3 armLeft{0, 0, -6}, forearmLeft{-8, 0, 0}, handLeft{0.0f};
    Vec3 armRight{0, 0, 6}, forearmRight{-8, 0, 0}, handRight{0.0f};
    Vec3 legLeft{0.0f}, shinLeft{0.0f}, footLeft{0.0f};
    Vec3 legRight{0.0f}, shinRight{0.0f}, footRight{0.0f};
    Vec3 bat{0.0f};
};

// Turns a Body into one rotation per joint name. The crouch is spread over the two links under the
// hips and over both legs, added to whatever the pose asks of those joints, so a pose author sets
// one number and leaves the knees alone.
platform::Pose toPose(const Body& body) {
    // Crouches outside 0 to 0.6 are cut off here, so a negative value cannot lift the hips and a
    // large one cannot fold the body flat.
    const float drop = std::clamp(body.crouch, 0.0f, 0.6f);
    // Each link leans by this angle, which brings the hips down to 0.95 * cos(fold) = 0.95 - drop.
    // For a crouch of 0.38 the cosine is 0.6 and the angle about 53 degrees, leaving the hips 0.57
    // up.
    const float fold =
        std::acos(std::clamp(1.0f - drop / kHipHeight, -1.0f, 1.0f)) * platform::kDegreesPerRadian;
    // The legs fold to span what is left from the hip joints to the ground.
    const float reach = std::clamp((kLegLength - drop) / kLegLength, 0.0f, 1.0f);
    // The same idea for the legs. With a drop of 0.38 the reach is 0.51 / 0.89 = 0.573 and the
    // bend about 55 degrees. The 0.04 of the sole is counted in the length though it does not
    // fold, so the fit to the ground is close but not exact.
    const float knee = std::acos(reach) * platform::kDegreesPerRadian;
    // The three bends, -knee, +2 * knee and -knee, add up to zero along the leg: the thigh goes
    // forward, the shin comes back and the shoe stays level. The fold of the crouch links cancels
    // in the same way, fold, -2 * fold and fold, leaving the hips upright.
    const auto leg = [&](Vec3 angles, float bend) { return angles + Vec3(-bend, 0, 0); };
    const auto shin = [&](Vec3 angles, float bend) { return angles + Vec3(2 * bend, 0, 0); };
    const auto foot = [&](Vec3 angles, float bend) { return angles + Vec3(-bend, 0, 0); };
    platform::Pose pose;
    // The names given here must be those makeFigure gives its joints. The bat is set for every
    // figure, although only batsmen have a joint for it.
    const auto set = [&](const char* name, Vec3 degrees) { pose[name] = platform::quatFromEuler(degrees); };
    set("crouchLower", Vec3(fold, body.yaw, 0));
    set("crouchUpper", Vec3(-2 * fold, 0, 0));
    set("hips", body.hips + Vec3(fold, 0, 0));
    set("spine", body.spine);
    set("head", body.head);
    set("armLeft", body.armLeft);
    set("forearmLeft", body.forearmLeft);
    set("handLeft", body.handLeft);
    set("armRight", body.armRight);
    set("forearmRight", body.forearmRight);
    set("handRight", body.handRight);
    set("legLeft", leg(body.legLeft, knee));
    set("shinLeft", shin(body.shinLeft, knee));
    set("footLeft", foot(body.footLeft, knee));
    set("legRight", leg(body.legRight, knee));
    set("shinRight", shin(body.shinRight, knee));
    set("footRight", foot(body.footRight, knee));
    set("bat", body.bat);
    return pose;
}

using Keys = std::initializer_list<std::pair<float, Body>>;

// Converts the keys to rotations once, when the clip is built, so nothing of the Body values is
// needed later. Callers list keys in rising time order. With the default root velocity the clip
// moves the limbs but not the figure; only the bowler's run-up, delivery and follow-through pass a
// forward speed.
std::shared_ptr<const AnimationClip> makeClip(std::string name, float length, bool loop, Keys keys,
                                              Vec3 rootVelocity = Vec3(0.0f)) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->rootVelocity = rootVelocity;
    for (const auto& [time, body] : keys) {
        clip->keys.push_back(platform::Keyframe{time, toPose(body)});
    }
    return clip;
}

// A body edited in place, for poses that differ from another by a few joints.
Body with(Body body, const std::function<void(Body&)>& change) {
    // The body came in by value, so the change touches this copy and the caller's pose stays as it
    // was.
    change(body);
    return body;
}

// --- shared poses ---

Body standing() {
    return Body{};
}

// One stride of running, mirrored for the other leg.
Body runStride(bool rightLegForward, float lean = 10) {
    // The widest moment of the stride. References pick the leading and trailing limbs, so one set
    // of angles serves both sides. Limbs hang down, which makes a negative x a swing forward; the
    // spine points up, so there a positive x leans forward.
    Body b;
    const float side = rightLegForward ? 1.0f : -1.0f;
    // A slight sink, because spread legs reach less far down. toPose adds about 17 degrees of knee
    // bend for it on top of the angles below.
    b.crouch = 0.04f;
    b.spine = Vec3(lean, 6 * side, 0);
    // The head takes back six tenths of the lean to keep the eyes up: with a lean of 10 it ends 4
    // degrees forward.
    b.head = Vec3(-lean * 0.6f, 0, 0);
    Vec3& frontLeg = rightLegForward ? b.legRight : b.legLeft;
    Vec3& backLeg = rightLegForward ? b.legLeft : b.legRight;
    Vec3& frontShin = rightLegForward ? b.shinRight : b.shinLeft;
    Vec3& backShin = rightLegForward ? b.shinLeft : b.shinRight;
    frontLeg = Vec3(-38, 0, 0);
    frontShin = Vec3(18, 0, 0);
    backLeg = Vec3(28, 0, 0);
    backShin = Vec3(55, 0, 0);
    // Arms swing against the legs.
    Vec3& forwardArm = rightLegForward ? b.armLeft : b.armRight;
    Vec3& backArm = rightLegForward ? b.armRight : b.armLeft;
    forwardArm = Vec3(-40, 0, rightLegForward ? -8.0f : 8.0f);
    backArm = Vec3(35, 0, rightLegForward ? 8.0f : -8.0f);
    b.forearmLeft = Vec3(-75, 0, 0);
    b.forearmRight = Vec3(-75, 0, 0);
    return b;
}

// The moment between two strides: one leg almost straight under the body, the other coming through
// with its shin folded back by 95 degrees to clear the ground.
Body runPassing(bool rightLegLifting, float lean = 10) {
    Body b;
    b.spine = Vec3(lean, 0, 0);
    b.head = Vec3(-lean * 0.6f, 0, 0);
    (rightLegLifting ? b.legRight : b.legLeft) = Vec3(-15, 0, 0);
    (rightLegLifting ? b.shinRight : b.shinLeft) = Vec3(95, 0, 0);
    (rightLegLifting ? b.legLeft : b.legRight) = Vec3(-2, 0, 0);
    (rightLegLifting ? b.shinLeft : b.shinRight) = Vec3(8, 0, 0);
    b.armLeft = Vec3(-5, 0, -8);
    b.armRight = Vec3(-5, 0, 8);
    b.forearmLeft = Vec3(-80, 0, 0);
    b.forearmRight = Vec3(-80, 0, 0);
    return b;
}

// One full cycle of two strides. The adjustment is applied to all four keys, so an arm it sets
// stays still for the whole run instead of swinging. The clip has no root velocity, so whatever
// plays it has to move the figure.
std::shared_ptr<const AnimationClip> runClip(const std::function<void(Body&)>& adjust = {}) {
    const auto edit = [&](Body body) {
        // Without an adjustment the function object is empty, and calling an empty std::function
        // throws.
        if (adjust) {
            adjust(body);
        }
        return body;
    };
    // Four keys 0.15 apart in a cycle of 0.6 leave the same 0.15 from the last key back to the
    // first, so the pace stays even across the loop. A passing pose lifts the leg that trailed in
    // the stride before it.
    return makeClip("run", 0.6f, true,
                    {{0.0f, edit(runStride(true))},
                     {0.15f, edit(runPassing(false))},
                     {0.3f, edit(runStride(false))},
                     {0.45f, edit(runPassing(true))}});
}

// Adds to the pose instead of replacing angles, so any idle stance can breathe: the chest tips
// forward by the amount and both arms move outwards, each with its own sign.
Body breathe(Body body, float amount) {
    body.spine.x += amount;
    body.armLeft.z -= amount;
    body.armRight.z += amount;
    return body;
}

// The second key sits at half the length, 1.2 of 2.4 seconds, so breathing in and out take equally
// long when the clip loops.
std::shared_ptr<const AnimationClip> idleClip(const char* name, const Body& body) {
    return makeClip(name, 2.4f, true, {{0.0f, body}, {1.2f, breathe(body, 2.5f)}});
}

// Taking the ball at three heights; also the bowler's.
Body takeLow() {
    // For a ball near the ground. The hips drop by 0.38 as well as the back bending, since bent
    // arms alone would not bring the hands low enough; the head tilts back 35 of the spine's 55
    // degrees to watch the ball.
    Body b;
    b.crouch = 0.38f;
    b.spine = Vec3(55, 0, 0);
    b.head = Vec3(-35, 0, 0);
    b.armRight = Vec3(-70, 0, -8);
    b.armLeft = Vec3(-62, 0, 8);
    b.forearmRight = Vec3(-15, 0, 0);
    b.forearmLeft = Vec3(-15, 0, 0);
    b.legLeft = Vec3(-20, 0, 0);
    b.legRight = Vec3(15, 0, 0);
    return b;
}

Body takeMiddle() {
    Body b;
    b.crouch = 0.08f;
    b.spine = Vec3(12, 0, 0);
    b.armRight = Vec3(-62, 0, -14);
    b.armLeft = Vec3(-62, 0, 14);
    b.forearmRight = Vec3(-35, 0, 0);
    b.forearmLeft = Vec3(-35, 0, 0);
    return b;
}

// For a ball overhead: at -168 degrees the arms have swung forward and up to almost vertical, and
// the head tips back with them.
Body takeHigh() {
    Body b;
    b.spine = Vec3(-8, 0, 0);
    b.head = Vec3(-28, 0, 0);
    b.armRight = Vec3(-168, 0, -6);
    b.armLeft = Vec3(-168, 0, 6);
    b.forearmRight = Vec3(-12, 0, 0);
    b.forearmLeft = Vec3(-12, 0, 0);
    return b;
}

// Every take begins from the plain stand, whatever state came before; the fade of the transition
// into it covers the difference. It reaches its pose at the last key and does not loop.
std::shared_ptr<const AnimationClip> takeClip(const char* name, const Body& pose) {
    return makeClip(name, 0.35f, false, {{0.0f, standing()}, {0.35f, pose}});
}

// The return throw: wind-up, release over the top, follow-through.
Body throwWindUp() {
    Body b;
    // The body turns side-on and the head turns back by the same 55 degrees, so the figure still
    // looks roughly where it will throw. The later throw poses unwind this yaw to 10 and then -15,
    // which carries the body through the throw.
    b.yaw = 55;
    b.spine = Vec3(-5, 15, 0);
    b.head = Vec3(0, -55, 0);
    b.armRight = Vec3(95, 0, 25);
    b.forearmRight = Vec3(-50, 0, 0);
    b.armLeft = Vec3(-90, 0, -10);
    b.forearmLeft = Vec3(-10, 0, 0);
    b.legLeft = Vec3(-25, 0, 0);
    b.legRight = Vec3(18, 0, 0);
    return b;
}

Body throwRelease() {
    Body b;
    b.yaw = 10;
    b.spine = Vec3(15, -5, 0);
    b.head = Vec3(-10, -10, 0);
    b.armRight = Vec3(-150, 0, 10);
    b.forearmRight = Vec3(-20, 0, 0);
    b.armLeft = Vec3(20, 0, -15);
    b.legLeft = Vec3(-28, 0, 0);
    b.legRight = Vec3(22, 0, 0);
    return b;
}

Body throwFollowThrough() {
    Body b;
    b.yaw = -15;
    b.spine = Vec3(30, -15, 0);
    b.armRight = Vec3(-45, 0, -35);
    b.forearmRight = Vec3(-30, 0, 0);
    b.armLeft = Vec3(30, 0, -10);
    b.legLeft = Vec3(-20, 0, 0);
    b.legRight = Vec3(30, 0, 0);
    b.shinRight = Vec3(30, 0, 0);
    return b;
}

// --- batsmen ---
// The stance is side-on: the body turned a quarter to the right of the figure's
// facing, so the left shoulder points at the bowler and the bat hangs behind the
// back foot. In the body's frame the bowler lies along -x; a straight swing is a
// roll of the arms in that plane, a cross-bat swing a turn of the spine.

Body stance() {
    // The base for every batting pose: backlift, straightImpact, straightFinish and crossBat start
    // from a copy and change some joints. Joints they leave out, such as the yaw of 90 and often
    // the legs, follow any edit made here.
    Body b;
    b.yaw = 90;
    b.crouch = 0.1f;
    b.spine = Vec3(20, 0, 0);
    // Turned back against the yaw of 90, so the batsman looks down the pitch over his left
    // shoulder.
    b.head = Vec3(-10, -80, 0);
    b.armRight = Vec3(-38, 0, -14);
    b.forearmRight = Vec3(-40, 0, 0);
    b.armLeft = Vec3(-34, 0, 22);
    b.forearmLeft = Vec3(-50, 0, 0);
    b.handRight = Vec3(0, 0, 0);
    b.bat = Vec3(62, 0, 12);
    b.legLeft = Vec3(0, 0, -10);
    b.legRight = Vec3(0, 0, 8);
    return b;
}

// The bat lifted towards the keeper.
Body backlift() {
    // Positive z rolls the arms and the bat away from the bowler; the impact and finish poses
    // swing z through to negative values, towards him.
    Body b = stance();
    b.spine = Vec3(12, 10, 0);
    b.armRight = Vec3(-40, 0, 55);
    b.armLeft = Vec3(-40, 0, 60);
    b.forearmRight = Vec3(-45, 0, 0);
    b.forearmLeft = Vec3(-55, 0, 0);
    b.bat = Vec3(62, 0, 55);
    return b;
}

// A straight bat, swung through the line towards the bowler, finishing high.
Body straightImpact(float turn, bool frontFoot) {
    // The turn steers the stroke: positive for the cover drive, negative for ondown, zero for
    // straight. Only half of it is in the spine at this point and the finish applies its own turn
    // in full, so the cover drive goes from 12.5 degrees here to 40.
    Body b = stance();
    b.spine = Vec3(28, turn * 0.5f, 0);
    b.armRight = Vec3(-40, 0, -20);
    b.armLeft = Vec3(-36, 0, -10);
    b.bat = Vec3(62, 0, -5);
    // On the front foot the left leg strides out towards the bowler; otherwise both legs keep
    // their place from the stance, as in bak.
    if (frontFoot) {
        b.legLeft = Vec3(-10, 0, -30);
        b.shinLeft = Vec3(10, 0, 0);
        b.legRight = Vec3(0, 0, 12);
    }
    return b;
}

// Builds on the impact with the same footwork, so the feet do not shift between the two keys. The
// height is how far the arms roll through in degrees: 100 puts the right arm at -100 and the left
// at -90.
Body straightFinish(float turn, bool frontFoot, float height) {
    Body b = straightImpact(turn, frontFoot);
    b.spine = Vec3(15, turn, 0);
    b.armRight = Vec3(-45, 0, -height);
    b.armLeft = Vec3(-45, 0, -height + 10);
    b.forearmRight = Vec3(-30, 0, 0);
    b.forearmLeft = Vec3(-35, 0, 0);
    b.bat = Vec3(62, 0, -45);
    return b;
}

// A cross bat: arms held out in front, the spine turning from `from` to `to`.
Body crossBat(float turn, float armPitch, float crouch) {
    Body b = stance();
    b.crouch = crouch;
    b.spine = Vec3(10, turn, 0);
    // The head gives up three tenths of the spine's turn, so it follows the swing less than the
    // shoulders do: a turn of -90 leaves it at -53 on the neck.
    b.head = Vec3(-5, -80 - turn * 0.3f, 0);
    b.armRight = Vec3(armPitch, 0, -10);
    b.armLeft = Vec3(armPitch, 0, 12);
    b.forearmRight = Vec3(-15, 0, 0);
    b.forearmLeft = Vec3(-20, 0, 0);
    // Makes up for the arms, so the bat keeps one pitch whatever armPitch is. With -70 the bat
    // gets 65, and spine, arm, forearm and bat add up to 10 - 70 - 15 + 65 = -10; with -100 the
    // bat gets 95 and the sum is again -10.
    b.bat = Vec3(10 - armPitch - 15, 0, 0);
    return b;
}

std::shared_ptr<const AnimationClip> shotClip(const char* name, const Body& lift, const Body& impact,
                                              const Body& finish) {
    // All shots share these times, so the bat meets the line of the ball 0.26 seconds in,
    // whichever stroke is played. Moving that key shifts the impact for every stroke.
    return makeClip(name, 0.7f, false, {{0.0f, stance()}, {0.14f, lift}, {0.26f, impact}, {0.6f, finish}});
}

// --- the bowler ---

Body bowlerHolding(Body body) {
    // Replaces only the right arm, bending it so the ball hand comes up in front of the chest; the
    // legs and the other arm keep the pose handed in.
    body.armRight = Vec3(-45, 0, -10);
    body.forearmRight = Vec3(-95, 0, 0);
    return body;
}

// The body turns side-on with the front arm high, while the head turns back by 75 of the 80
// degrees. The cocked, release and follow-through poses then take the yaw from 80 through 70 and 5
// to -25, and that turn drives the bowling arm over.
Body bowlerGather() {
    Body b;
    b.yaw = 80;
    b.spine = Vec3(-10, 0, 0);
    b.head = Vec3(-5, -75, 0);
    b.armLeft = Vec3(0, 0, -165);
    b.forearmLeft = Vec3(-10, 0, 0);
    b.armRight = Vec3(30, 0, 20);
    b.forearmRight = Vec3(-20, 0, 0);
    b.legLeft = Vec3(-35, 0, 0);
    b.shinLeft = Vec3(60, 0, 0);
    b.legRight = Vec3(5, 0, 0);
    return b;
}

Body bowlerCocked() {
    Body b;
    b.yaw = 70;
    b.spine = Vec3(-15, 0, 0);
    b.head = Vec3(-5, -70, 0);
    b.armLeft = Vec3(0, 0, -120);
    // The bowling arm goes up behind the side-on body through z, and the release reaches its
    // height through x once the body faces forward. The elbow is straight in both keys, so it does
    // not bend on the way.
    b.armRight = Vec3(0, 0, 160);
    b.forearmRight = Vec3(0, 0, 0);
    b.legLeft = Vec3(-30, 0, -10);
    b.legRight = Vec3(15, 0, 0);
    return b;
}

Body bowlerRelease() {
    Body b;
    b.yaw = 5;
    b.spine = Vec3(25, 0, 0);
    b.head = Vec3(-20, 0, 0);
    b.armRight = Vec3(-150, 0, 5);
    b.forearmRight = Vec3(0, 0, 0);
    b.armLeft = Vec3(25, 0, -25);
    b.legLeft = Vec3(-30, 0, 0);
    b.legRight = Vec3(35, 0, 0);
    b.shinRight = Vec3(20, 0, 0);
    return b;
}

Body bowlerFollowThrough() {
    Body b;
    b.yaw = -25;
    b.crouch = 0.05f;
    b.spine = Vec3(40, -10, 0);
    b.head = Vec3(-30, 10, 0);
    b.armRight = Vec3(-40, 0, -40);
    b.forearmRight = Vec3(-20, 0, 0);
    b.armLeft = Vec3(35, 0, -15);
    b.legLeft = Vec3(-10, 0, 0);
    b.legRight = Vec3(40, 0, 0);
    b.shinRight = Vec3(45, 0, 0);
    return b;
}

// --- the umpire ---

Body umpireStanding() {
    Body b;
    b.armRight = Vec3(-25, 0, -22);
    b.forearmRight = Vec3(-45, 0, 0);
    b.armLeft = Vec3(-25, 0, 22);
    b.forearmLeft = Vec3(-45, 0, 0);
    return b;
}

// ---------------------------------------------------------------------------
// Controllers

AnimatorTransition when(std::string from, std::string to,
                        std::initializer_list<std::pair<const char*, bool>> bools, float duration = 0.1f) {
    // The conditions are parameter names with the value each must have. The duration is the length
    // of the fade between the two states. Controllers below pass an empty source name for a
    // transition that is not tied to one state.
    AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    for (const auto& [name, value] : bools) {
        transition.conditions.push_back({name, value});
    }
    transition.duration = duration;
    return transition;
}

// Follows the clip instead of a parameter: no conditions, only the end of the clip, so the step is
// taken without the game's help.
AnimatorTransition atEnd(std::string from, std::string to, float duration = 0.1f) {
    AnimatorTransition transition = when(std::move(from), std::move(to), {}, duration);
    transition.onClipEnd = true;
    return transition;
}

// Each name serves both as a state and as the parameter that selects it, so an entry needs a state
// of the same name in strikerController.
const char* const kShots[] = {"coverdrive", "straight", "sweep", "agri",  "heli",
                              "left",       "right",    "bak",   "ondown"};

// From the stance a stroke leads back to the stance, and a run leads through stand to the stance.
// The flag down works as a latch: it starts a stroke together with the stroke's own flag, and
// clearing it releases the batsman again.
std::shared_ptr<const AnimatorController> strikerController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->state("stance", idleClip("stance", stance()));
    controller->state("coverdrive", shotClip("coverdrive", backlift(), straightImpact(25, true),
                                             straightFinish(40, true, 100)));
    controller->state(
        "straight", shotClip("straight", backlift(), straightImpact(0, true), straightFinish(0, true, 120)));
    controller->state(
        "ondown", shotClip("ondown", backlift(), straightImpact(-25, true), straightFinish(-40, true, 110)));
    controller->state("bak",
                      shotClip("bak", backlift(), straightImpact(10, false), straightFinish(15, false, 80)));
    // The spine swings from 60 through 0 to -90 degrees while the hips stay more than 0.4 down, a
    // kneeling sweep across the line. The bat is tipped only in the lift, so it comes level on the
    // way to the impact.
    controller->state("sweep", shotClip("sweep", with(crossBat(60, -70, 0.4f), [](Body& b) { b.bat.z = 40; }),
                                        crossBat(0, -55, 0.45f), crossBat(-90, -60, 0.42f)));
    controller->state("left",
                      shotClip("left", backlift(), crossBat(20, -85, 0.1f), crossBat(-100, -100, 0.08f)));
    controller->state("right", shotClip("right", backlift(), crossBat(-10, -85, 0.12f),
                                        with(crossBat(90, -70, 0.1f), [](Body& b) { b.bat.z = -30; })));
    controller->state("agri", shotClip("agri", with(backlift(), [](Body& b) { b.armRight.z = 80; }),
                                       crossBat(-20, -80, 0.15f), crossBat(-130, -130, 0.05f)));
    controller->state("heli",
                      shotClip("heli", backlift(), straightImpact(-10, false),
                               with(straightFinish(-60, false, 150), [](Body& b) { b.bat.z = -90; })));
    // The bat arm is fixed for the whole cycle, so the batsman carries his bat while the left arm
    // keeps swinging.
    controller->state("run", runClip([](Body& b) {
                          b.armRight = Vec3(-30, 0, 5);
                          b.forearmRight = Vec3(-40, 0, 0);
                          b.bat = Vec3(70, 0, 0);
                      }));
    controller->state("stand", idleClip("stand", with(standing(), [](Body& b) { b.bat = Vec3(10, 0, 0); })));
    for (const char* shot : kShots) {
        controller->parameter(shot);
        // Needs both flags, so a stroke chosen in advance waits until down is set.
        controller->transition(when("stance", shot, {{shot, true}, {"down", true}}, 0.08f));
        // The way back looks at down alone. While it stays set the batsman holds his finish, and
        // no second stroke can begin, since strokes start from the stance.
        controller->transition(when(shot, "stance", {{"down", false}}, 0.3f));
    }
    controller->parameter("down").parameter("runn");
    // Running breaks into any stroke, without waiting for down to clear.
    controller->transition(when("", "run", {{"runn", true}}, 0.15f));
    controller->transition(when("run", "stand", {{"runn", false}}, 0.2f));
    // After a run he stands upright until down is cleared; only then does he take up his stance
    // and can play again.
    controller->transition(when("stand", "stance", {{"down", false}}, 0.2f));
    return controller;
}

std::shared_ptr<const AnimatorController> nonStrikerController() {
    auto controller = std::make_shared<AnimatorController>();
    Body waiting = standing();
    waiting.armRight = Vec3(-10, 0, 10);
    waiting.bat = Vec3(10, 0, 0);
    waiting.legLeft = Vec3(-8, 0, 0);
    controller->state("idle", idleClip("idle", waiting));
    controller->state("run", runClip([](Body& b) {
                          b.armRight = Vec3(-30, 0, 5);
                          b.forearmRight = Vec3(-40, 0, 0);
                          b.bat = Vec3(70, 0, 0);
                      }));
    controller->parameter("ru");
    controller->transition(when("idle", "run", {{"ru", true}}, 0.15f));
    controller->transition(when("run", "idle", {{"ru", false}}, 0.2f));
    return controller;
}

// Idle, run-up, delivery and follow-through run in a chain once the run-up starts; the takes at
// three heights are for the return. Setting throw brings him back to idle from any of them, and it
// is the only way out of a take.
std::shared_ptr<const AnimatorController> bowlerController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->state("idle", idleClip("idle", bowlerHolding(standing())));
    // The run-up: strides repeated over the whole clip, so a clip that does not
    // loop (and so moves its figure an exact distance) still looks like running.
    auto runUp = std::make_shared<AnimationClip>();
    runUp->name = "runup";
    runUp->length = kRunUpSeconds;
    runUp->loop = false;
    runUp->rootVelocity = Vec3(0, 0, kRunUpSpeed);
    const float stride = 0.15f;
    // Times are the index times the stride, so rounding does not build up over a long run-up. The
    // small allowance keeps a key that falls exactly on the end from being lost to rounding. Four
    // phases of 0.15 make the same 0.6 second cycle as the run clip.
    for (int index = 0; static_cast<float>(index) * stride <= kRunUpSeconds + 1e-4f; ++index) {
        const int phase = index % 4;
        Body body = phase == 0   ? runStride(true, 14)
                    : phase == 1 ? runPassing(false, 14)
                    : phase == 2 ? runStride(false, 14)
                                 : runPassing(true, 14);
        // Laid over every key, so the hand with the ball stays at the chest instead of swinging
        // with the stride.
        body = bowlerHolding(body);
        runUp->keys.push_back({static_cast<float>(index) * stride, toPose(body)});
    }
    controller->state("runup", runUp);
    // The ball arm comes over at 0.34 seconds, so kDeliverySeconds has to stay above that for the
    // keys to keep their order. The clip ends in the pose where the follow clip begins, so the
    // body does not jump between them.
    controller->state("deliver", makeClip("deliver", kDeliverySeconds, false,
                                          {{0.0f, bowlerGather()},
                                           {0.22f, bowlerCocked()},
                                           {0.34f, bowlerRelease()},
                                           {kDeliverySeconds, bowlerFollowThrough()}},
                                          Vec3(0, 0, kDeliverySpeed)));
    controller->state("follow", makeClip("follow", kFollowSeconds, false,
                                         {{0.0f, bowlerFollowThrough()}, {kFollowSeconds, standing()}},
                                         Vec3(0, 0, kFollowSpeed)));
    controller->state("pick", takeClip("pick", takeLow()));
    controller->state("mm", takeClip("mm", takeMiddle()));
    controller->state("uu", takeClip("uu", takeHigh()));
    controller->state("run", runClip());
    // The flag throw starts out true, which holds him in idle. A run-up needs it cleared and
    // runing set.
    controller->parameter("runing").parameter("throw", true);
    controller->parameter("pick").parameter("mm").parameter("uu").parameter("gg");
    controller->transition(when("", "idle", {{"throw", true}}, 0.15f));
    controller->transition(when("idle", "runup", {{"runing", true}, {"throw", false}}, 0.1f));
    // Clearing runing cuts the run-up short and bowls at once; otherwise the next transition bowls
    // when the clip has run its full distance. A shorter run-up also means a release point further
    // back.
    controller->transition(when("runup", "deliver", {{"runing", false}}, 0.08f));
    controller->transition(atEnd("runup", "deliver", 0.08f));
    controller->transition(atEnd("deliver", "follow", 0.05f));
    for (const char* take : {"pick", "mm", "uu"}) {
        for (const char* from : {"follow", "idle", "deliver", "run"}) {
            // A take needs gg as well as the flag for its height, unlike the fielder's. The run-up
            // is not among the sources, so he cannot take a ball while running in.
            controller->transition(when(from, take, {{take, true}, {"gg", true}}, 0.2f));
        }
    }
    return controller;
}

// Idle and run lead to a take, and a take leads to the throw in three clips: tridle winds up, hand
// releases, throw follows through. Each of those clips starts in the pose where the one before it
// ended, so the chain can be cut into states without a jump.
std::shared_ptr<const AnimatorController> fielderController() {
    auto controller = std::make_shared<AnimatorController>();
    Body ready = standing();
    ready.crouch = 0.08f;
    ready.spine = Vec3(18, 0, 0);
    ready.head = Vec3(-15, 0, 0);
    ready.armRight = Vec3(-25, 0, 12);
    ready.armLeft = Vec3(-25, 0, -12);
    ready.forearmRight = Vec3(-30, 0, 0);
    ready.forearmLeft = Vec3(-30, 0, 0);
    controller->state("idle", idleClip("idle", ready));
    controller->state("run", runClip());
    controller->state("pick", takeClip("pick", takeLow()));
    controller->state("mm", takeClip("mm", takeMiddle()));
    controller->state("uu", takeClip("uu", takeHigh()));
    // Begins from the middle take whichever height the ball was taken at; the fade of 0.2 seconds
    // covers the way from a low or high one.
    controller->state("tridle",
                      makeClip("tridle", 0.45f, false, {{0.0f, takeMiddle()}, {0.45f, throwWindUp()}}));
    controller->state("hand",
                      makeClip("hand", 0.25f, false, {{0.0f, throwWindUp()}, {0.25f, throwRelease()}}));
    controller->state(
        "throw", makeClip("throw", 0.45f, false, {{0.0f, throwRelease()}, {0.45f, throwFollowThrough()}}));
    for (const char* name : {"runs", "idled", "pick", "mm", "uu", "gg", "tridle"}) {
        controller->parameter(name);
    }
    controller->transition(when("idle", "run", {{"runs", true}}, 0.15f));
    controller->transition(when("run", "idle", {{"runs", false}}, 0.2f));
    for (const char* take : {"pick", "mm", "uu"}) {
        // A take whose flag is still set when the fielder is back in idle starts over, so the flag
        // has to be cleared before the throw has finished.
        controller->transition(when("idle", take, {{take, true}}, 0.2f));
        controller->transition(when("run", take, {{take, true}}, 0.2f));
        controller->transition(when(take, "tridle", {{"tridle", true}}, 0.2f));
        // Reset while holding: back to the ready stance.
        controller->transition(when(take, "idle", {{take, false}, {"tridle", false}}, 0.3f));
    }
    controller->transition(atEnd("tridle", "hand", 0.1f));
    // The throw can be called off only during the wind-up: tridle has to stay set until that clip
    // ends. From hand on no flag is read, and the release and follow-through play out.
    controller->transition(when("tridle", "idle", {{"tridle", false}}, 0.3f));
    controller->transition(atEnd("hand", "throw", 0.05f));
    controller->transition(atEnd("throw", "idle", 0.3f));
    return controller;
}

std::shared_ptr<const AnimatorController> keeperController() {
    auto controller = std::make_shared<AnimatorController>();
    Body crouched = standing();
    crouched.crouch = 0.42f;
    crouched.spine = Vec3(38, 0, 0);
    // Cancels the forward bend of 38 degrees, so he looks straight ahead from the crouch.
    crouched.head = Vec3(-40, 0, 0);
    crouched.armRight = Vec3(-55, 0, -12);
    crouched.armLeft = Vec3(-55, 0, 12);
    crouched.forearmRight = Vec3(-25, 0, 0);
    crouched.forearmLeft = Vec3(-25, 0, 0);
    crouched.legLeft = Vec3(0, 0, -14);
    crouched.legRight = Vec3(0, 0, 14);
    Body take = standing();
    take.crouch = 0.15f;
    take.spine = Vec3(12, 0, 0);
    take.head = Vec3(-10, 0, 0);
    take.armRight = Vec3(-80, 0, -14);
    take.armLeft = Vec3(-80, 0, 14);
    take.forearmRight = Vec3(-50, 0, 0);
    take.forearmLeft = Vec3(-50, 0, 0);
    controller->state("idle", makeClip("idle", 1.6f, true, {{0.0f, crouched}, {0.8f, breathe(crouched, 2)}}));
    controller->state("th", makeClip("th", 0.25f, false, {{0.0f, crouched}, {0.25f, take}}));
    controller->state("run", runClip());
    controller->state("pick", takeClip("pick", takeLow()));
    for (const char* name : {"th", "runs", "pick", "idled"}) {
        controller->parameter(name);
    }
    // Taking the ball at the stumps overrides whatever he is doing, whereas the low pick starts
    // from idle only: a running keeper has to stop before he can pick up.
    controller->transition(when("", "th", {{"th", true}}, 0.1f));
    controller->transition(when("th", "idle", {{"th", false}}, 0.3f));
    controller->transition(when("idle", "run", {{"runs", true}}, 0.15f));
    controller->transition(when("run", "idle", {{"runs", false}}, 0.2f));
    controller->transition(when("idle", "pick", {{"pick", true}}, 0.2f));
    controller->transition(when("pick", "idle", {{"pick", false}}, 0.3f));
    return controller;
}

// Every signal starts from idle and returns there, so going from one signal to another means
// clearing the first flag and passing through idle.
std::shared_ptr<const AnimatorController> umpireController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->state("idle", idleClip("idle", umpireStanding()));
    Body out = umpireStanding();
    out.armRight = Vec3(-178, 0, 4);
    out.forearmRight = Vec3(0, 0, 0);
    out.head = Vec3(-8, 0, 0);
    // Does not loop: the arm goes up once in 0.4 seconds and the state lasts until the flag is
    // cleared.
    controller->state("out", makeClip("out", 0.4f, false, {{0.0f, umpireStanding()}, {0.4f, out}}));
    Body wide = standing();
    wide.armRight = Vec3(0, 0, 90);
    wide.armLeft = Vec3(0, 0, -90);
    wide.forearmRight = Vec3(0, 0, 0);
    wide.forearmLeft = Vec3(0, 0, 0);
    controller->state("wide", makeClip("wide", 0.4f, false, {{0.0f, umpireStanding()}, {0.4f, wide}}));
    // A four: the arm waved to and fro across the body.
    Body waveOut = standing();
    waveOut.armRight = Vec3(-90, 0, 45);
    waveOut.forearmRight = Vec3(0, 0, 0);
    Body waveIn = waveOut;
    waveIn.armRight = Vec3(-90, 0, -45);
    // The one signal that loops. The second key at half of 0.9 seconds gives the arm equal time
    // each way as it swings through 90 degrees, from 45 to -45.
    controller->state("four", makeClip("four", 0.9f, true, {{0.0f, waveOut}, {0.45f, waveIn}}));
    Body six = standing();
    six.armRight = Vec3(-176, 0, 8);
    six.armLeft = Vec3(-176, 0, -8);
    six.forearmRight = Vec3(0, 0, 0);
    six.forearmLeft = Vec3(0, 0, 0);
    controller->state("six", makeClip("six", 0.4f, false, {{0.0f, umpireStanding()}, {0.4f, six}}));
    controller->state("run", runClip());
    for (const char* signal : {"out", "wide", "four", "six"}) {
        controller->parameter(signal);
        controller->transition(when("idle", signal, {{signal, true}}, 0.15f));
        controller->transition(when(signal, "idle", {{signal, false}}, 0.3f));
    }
    return controller;
}

// ---------------------------------------------------------------------------
// Assembly

GameObject& joint(platform::Runtime& runtime, GameObject& parent, const char* name, Vec3 position) {
    // The position is relative to the parent joint. The name is what links the joint to the poses,
    // so it has to match toPose wherever the joint is to move.
    GameObject& object = runtime.createObject(name, &parent);
    object.transform().setLocalPosition(position);
    return object;
}

void dress(GameObject& object, const MeshPointer& mesh, std::shared_ptr<platform::Material> material) {
    object.addComponent<platform::MeshRenderer>(mesh, std::move(material));
}

// A part with its own material on a child of the joint (a joint carries one renderer).
void attach(platform::Runtime& runtime, GameObject& jointObject, const char* name, const MeshPointer& mesh,
            std::shared_ptr<platform::Material> material) {
    GameObject& part = runtime.createObject(name, &jointObject);
    dress(part, mesh, std::move(material));
}

// Compares pointers, not colours, so a part counts as kit only while it wears one of the shared
// kit materials. A copy of such a material would not be recognised.
bool isKitMaterial(const std::shared_ptr<platform::Material>& material) {
    const auto& kits = render::kitMaterials();
    return std::find(kits.begin(), kits.end(), material) != kits.end();
}

// Walks the whole tree, parent before children, because helmets and caps hang on child objects of
// the joints.
void collectKitRenderers(GameObject& object, std::vector<platform::MeshRenderer*>& found) {
    for (platform::MeshRenderer* renderer : object.getComponents<platform::MeshRenderer>()) {
        if (isKitMaterial(renderer->material)) {
            found.push_back(renderer);
        }
    }
    for (GameObject* child : object.transform().children()) {
        collectKitRenderers(*child, found);
    }
}

}  // namespace

std::shared_ptr<const AnimatorController> figureController(FigureRole role) {
    // One controller per role, shared: an Animator keeps its own parameters.
    static std::map<FigureRole, std::shared_ptr<const AnimatorController>> controllers;
    // Each role's controller is built when it is first asked for, and later figures of the role
    // get the same object. It is const, so one figure cannot alter the moves of another.
    auto found = controllers.find(role);
    if (found != controllers.end()) {
        return found->second;
    }
    std::shared_ptr<const AnimatorController> controller;
    switch (role) {
        case FigureRole::Striker:
            controller = strikerController();
            break;
        case FigureRole::NonStriker:
            controller = nonStrikerController();
            break;
        case FigureRole::Bowler:
            controller = bowlerController();
            break;
        case FigureRole::Fielder:
            controller = fielderController();
            break;
        case FigureRole::Keeper:
            controller = keeperController();
            break;
        case FigureRole::Umpire:
            controller = umpireController();
            break;
    }
    controllers[role] = controller;
    return controller;
}

// Builds the figure from the feet up, with the root on the ground. Standing heights follow from
// the joint offsets: hips 0.95, spine 1.03, shoulders 1.49, head joint 1.59. The caller's
// controller replaces the role's own if one is given.
GameObject& makeFigure(platform::Runtime& runtime, const FigureOptions& options) {
    const PartMeshes& mesh = parts();
    const bool umpire = options.role == FigureRole::Umpire;
    const bool batsman = options.role == FigureRole::Striker || options.role == FigureRole::NonStriker;
    const bool keeper = options.role == FigureRole::Keeper;

    // A figure has to be made in some kit: red for an index outside the six.
    const auto kit =
        render::kitMaterial(options.kit) ? render::kitMaterial(options.kit) : render::kitMaterials()[0];
    const auto shirt = umpire ? render::surfaceMaterial(render::Surface::Whites) : kit;
    // Shirt and trousers of a player share one kit material, the trousers being darkened in their
    // mesh. That is why a single material swap recolours both. The umpire's clothes use surface
    // materials, so the kit functions find nothing on him.
    const auto trousers = umpire ? render::surfaceMaterial(render::Surface::UmpireDark) : kit;
    const auto whites = render::surfaceMaterial(render::Surface::Whites);
    // The name picks one of seven skins, so a given name keeps its skin through a run without
    // being stored. The remainder is taken before the cast, while the hash is still unsigned, so
    // the index is never negative.
    const auto skin = render::skinMaterial(static_cast<int>(std::hash<std::string>{}(options.name) % 7));

    GameObject& root = runtime.createObject(options.name.empty() ? "figure" : options.name);
    if (!options.tag.empty()) {
        root.setTag(options.tag);
    }
    // Both crouch joints lie between the root and the hips, so a crouch or a yaw in a pose leaves
    // the root's own transform free for moving the figure about.
    GameObject& lower = joint(runtime, root, "crouchLower", Vec3(0.0f));
    GameObject& upper = joint(runtime, lower, "crouchUpper", Vec3(0, kCrouchLink, 0));
    GameObject& hips = joint(runtime, upper, "hips", Vec3(0, kCrouchLink, 0));
    dress(hips, mesh.pelvis, trousers);

    GameObject& spine = joint(runtime, hips, "spine", Vec3(0, 0.08f, 0));
    dress(spine, mesh.torso, shirt);
    GameObject& head = joint(runtime, spine, "head", Vec3(0, 0.56f, 0));
    dress(head, mesh.head, skin);
    if (batsman) {
        attach(runtime, head, "helmet", mesh.helmet, kit);
        attach(runtime, head, "grille", mesh.grille, render::surfaceMaterial(render::Surface::Metal));
    } else if (umpire) {
        attach(runtime, head, "hat", mesh.umpireHat, whites);
        // Hung on the spine, so the coat leans with the upper body; the torso underneath keeps its
        // own renderer.
        attach(runtime, spine, "coat", mesh.umpireCoat, whites);
    } else if (options.role != FigureRole::Bowler) {
        // Reached by fielders and the keeper; the bowler goes bareheaded.
        attach(runtime, head, "cap", mesh.cap, kit);
    }

    // Left first, then right: side is the sign of x, and the joint names follow from it.
    for (const float side : {-1.0f, 1.0f}) {
        const bool right = side > 0;
        GameObject& arm = joint(runtime, spine, right ? "armRight" : "armLeft",
                                Vec3(side * kShoulderWidth, kShoulderHeight, 0));
        dress(arm, mesh.upperArm, shirt);
        GameObject& forearm =
            joint(runtime, arm, right ? "forearmRight" : "forearmLeft", Vec3(0, -kUpperArm, 0));
        dress(forearm, mesh.forearm, skin);
        GameObject& hand = joint(runtime, forearm, right ? "handRight" : "handLeft", Vec3(0, -kForearm, 0));
        if (keeper) {
            dress(hand, mesh.keeperGlove, whites);
        } else if (batsman) {
            dress(hand, mesh.glove, whites);
        } else {
            dress(hand, mesh.hand, skin);
        }
        if (right && umpire) {
            attach(runtime, hand, "finger", mesh.finger, skin);
        }
        if (right) {
            // Where a held ball belongs, in the palm of the right hand, found later through
            // handPoint. It has no mesh and no pose moves it, so it simply follows the hand.
            joint(runtime, hand, "handPoint", Vec3(0, -0.07f, 0.03f));
            if (batsman) {
                // The bat hangs on the right hand alone. The left hand only appears to hold it, so
                // a change to the right arm in a batting pose calls for a matching change to the
                // left.
                GameObject& bat = joint(runtime, hand, "bat", Vec3(0, -0.05f, 0));
                dress(bat, mesh.bat, render::surfaceMaterial(render::Surface::Wood));
            }
        }

        GameObject& leg =
            joint(runtime, hips, right ? "legRight" : "legLeft", Vec3(side * 0.1f, -kHipJointDrop, 0));
        dress(leg, mesh.thigh, trousers);
        GameObject& shin = joint(runtime, leg, right ? "shinRight" : "shinLeft", Vec3(0, -kThigh, 0));
        dress(shin, mesh.shin, trousers);
        if (batsman || keeper) {
            attach(runtime, shin, right ? "padRight" : "padLeft", mesh.pad, whites);
        }
        GameObject& foot = joint(runtime, shin, right ? "footRight" : "footLeft", Vec3(0, -kShin, 0));
        dress(foot, mesh.shoe, whites);
    }

    root.addComponent<platform::Animator>(options.controller ? options.controller
                                                             : figureController(options.role));
    root.addComponent<platform::BlobShadow>(0.45f);
    // Stand in the first state's pose from the start, before any frame runs.
    if (auto* animator = root.getComponent<platform::Animator>()) {
        // A step of zero seconds applies the pose without moving time on. It comes after the
        // joints are built, since the pose has to have them to act on.
        animator->update(0.0f);
    }
    return root;
}

// Returns borrowed pointers to the figure's renderers, found by the material worn at the moment of
// the call. A part switched to a material outside the kits drops out of later results.
std::vector<platform::MeshRenderer*> kitRenderers(GameObject& figure) {
    std::vector<platform::MeshRenderer*> found;
    collectKitRenderers(figure, found);
    return found;
}

void setKit(GameObject& figure, int team) {
    const auto material = render::kitMaterial(team);
    // An index without a kit leaves the figure as it is, whereas makeFigure falls back to the
    // first kit. The new material is a kit material too, so the figure can be changed again later.
    if (!material) {
        return;
    }
    for (platform::MeshRenderer* renderer : kitRenderers(figure)) {
        renderer->material = material;
    }
}

void wearKit(GameObject& figure, KitSide side) {
    game::KitMaterials list;
    // The copy does not enlarge the list, so KitMaterials must have room for every kit material.
    std::copy(render::kitMaterials().begin(), render::kitMaterials().end(), list.begin());
    for (platform::MeshRenderer* renderer : kitRenderers(figure)) {
        GameObject& part = renderer->gameObject();
        if (side == KitSide::Player) {
            // The component goes on the object that carries the renderer, which may be a joint or
            // a part below it. Each call adds components, so a figure should be passed here once.
            part.addComponent<game::Materialss>().mate = list;
        } else {
            part.addComponent<game::Material2S>().mate = list;
        }
    }
}

GameObject& handPoint(GameObject& figure) {
    // Searches the whole tree by name. A figure without such a joint gives itself back, so the
    // caller always has an object to use, then at the feet instead of the hand.
    GameObject* point = figure.transform().findDescendant("handPoint");
    return point ? *point : figure;
}

}  // namespace scenes
