// Random ranges, angles, animation, widgets through injected pointer input, determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/harness.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/widgets.h"

using namespace platform;

namespace {

// The top of an integer range is left out, so integer(-2, 3) draws from -2, -1, 0, 1 and 2, while
// real(1.5, 2.5) may return either bound.
TEST(RandomRanges, IntegersExcludeTheTopRealsIncludeBothEnds) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.integer(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // All five values must turn up. With 2000 even draws the chance of missing one is practically
    // nil, so a smaller set means that the range itself is wrong.
    EXPECT_EQ(seen.size(), 5u);
    // With equal bounds there is no value below the top, and the shared bound is returned instead.
    EXPECT_EQ(random.integer(4, 4), 4);
    for (int i = 0; i < 2000; ++i) {
        const float value = random.real(1.5f, 2.5f);
        ASSERT_GE(value, 1.5f);
        ASSERT_LE(value, 2.5f);
    }
    EXPECT_EQ(random.real(3.0f, 3.0f), 3.0f);
    // The two generators draw in turn, so equal numbers also show that neither draw disturbs the
    // other's sequence.
    Random a(99), b(99);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.integer(0, 1000), b.integer(0, 1000));
    }
}

TEST(Angles, ForwardOfYawAndPitchMatchesTheGameConvention) {
    struct Case {
        float yaw, pitch;
        Vec3 forward;
    };
    // The sine and cosine of 45 degrees, about 0.7071.
    const float s = std::sqrt(0.5f);
    // Yaw turns forward from +z towards +x, and a positive pitch tips it down: pitch 45 gives y =
    // -s. Yaw -270 must agree with yaw 90, and yaw 180 with pitch -45 looks back and up.
    for (const Case& c : {Case{0, 0, {0, 0, 1}}, Case{90, 0, {1, 0, 0}}, Case{45, 0, {s, 0, s}},
                          Case{0, 45, {0, -s, s}}, Case{-270, 0, {1, 0, 0}}, Case{180, -45, {0, s, -s}}}) {
        const Vec3 expected = c.forward;
        const Vec3 fromAngles = forwardFromAngles(c.yaw, c.pitch);
        // Euler vectors hold pitch in x, yaw in y and roll in z, so the yaw, pitch order of
        // forwardFromAngles is swapped here.
        const Vec3 fromRotation = quatFromEuler(Vec3(c.pitch, c.yaw, 0)) * Vec3(0, 0, 1);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(fromAngles[axis], expected[axis], 1e-5) << c.yaw << " " << c.pitch;
            EXPECT_NEAR(fromRotation[axis], expected[axis], 1e-5) << c.yaw << " " << c.pitch;
        }
        // Euler angles read back give the same rotation.
        const Vec3 euler = eulerFromQuat(quatFromEuler(Vec3(c.pitch, c.yaw, 10)));
        // Directions are compared, not angles, because eulerFromQuat may return another set for
        // the same rotation, such as yaw 90 for -270. The roll of 10 turns about the forward axis,
        // so the expected vector still holds.
        const Vec3 again = quatFromEuler(euler) * Vec3(0, 0, 1);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(again[axis], expected[axis], 1e-4);
        }
    }
    // The third argument is the longest step allowed. A target 10 away is approached by 3, while
    // one only 1 away is reached exactly and not overshot.
    EXPECT_EQ(moveTowards(Vec3(0.0f), Vec3(10, 0, 0), 3), Vec3(3, 0, 0));
    EXPECT_EQ(moveTowards(Vec3(0.0f), Vec3(1, 0, 0), 3), Vec3(1, 0, 0));
}

// Builds the controller for the animation test. Its states follow the bools "runs" and "throw",
// except that hand leads back to idle without any bool, once its clip has ended.
std::shared_ptr<AnimatorController> throwController() {
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "idle";
    idle->key(0, {{"arm", Vec3(0, 0, 0)}});
    auto run = std::make_shared<AnimationClip>();
    run->name = "run";
    // This velocity carries the whole figure along z; the keys below only swing the arm.
    run->rootVelocity = Vec3(0, 0, 6);
    run->key(0, {{"arm", Vec3(30, 0, 0)}}).key(0.5f, {{"arm", Vec3(-30, 0, 0)}});
    auto hand = std::make_shared<AnimationClip>();
    hand->name = "hand";
    // The clip must not loop, since the way back to idle waits for its end.
    hand->loop = false;
    hand->length = 0.5f;
    hand->key(0, {{"arm", Vec3(-90, 0, 0)}}).key(0.5f, {{"arm", Vec3(60, 0, 0)}});
    auto controller = std::make_shared<AnimatorController>();
    controller->parameter("runs").parameter("throw");
    controller->state("idle", idle).state("run", run).state("hand", hand);
    controller->transition({"", "run", {{"runs", true}}, false, 0.1f});
    controller->transition({"run", "idle", {{"runs", false}}, false, 0.1f});
    controller->transition({"", "hand", {{"throw", true}}, false, 0.0f});
    controller->transition({"hand", "idle", {}, true, 0.2f});
    return controller;
}

TEST(Animation, BoolsDriveStatesClipsMoveTheFigureAndEndsLeadOn) {
    Harness harness;
    GameObject& figure = harness.runtime().createObject("fielder");
    // The child bears the name that the clips' keys use.
    harness.runtime().createObject("arm", &figure);
    Animator& animator = figure.addComponent<Animator>(throwController());
    harness.step();
    EXPECT_EQ(animator.currentStateName(), "idle");

    animator.setBool("runs", true);
    harness.runFor(1.0f);
    EXPECT_EQ(animator.currentStateName(), "run");
    // One second at 6 units per second gives 6. The tolerance of 0.7 allows for roughly 0.12 s of
    // running lost while idle gives way to run.
    EXPECT_NEAR(figure.transform().position().z, 6.0f, 0.7f);  // carried by the clip

    animator.setBool("runs", false);
    animator.setBool("throw", true);
    harness.step(2);
    EXPECT_EQ(animator.currentStateName(), "hand");
    // Cleared while the throw is still playing, so that the condition for hand no longer holds
    // when the state is back at idle.
    animator.setBool("throw", false);
    harness.runFor(1.0f);
    EXPECT_EQ(animator.currentStateName(), "idle");  // the throw's end leads back

    // Disabled: holds still whatever the bools say.
    animator.enabled = false;
    // An enabled animator would now change to run and move the figure, so both the state and the
    // exact z are checked.
    animator.setBool("runs", true);
    const float z = figure.transform().position().z;
    harness.runFor(0.5f);
    EXPECT_EQ(animator.currentStateName(), "idle");
    EXPECT_EQ(figure.transform().position().z, z);

    animator.enabled = true;
    // Cleared before the next step, or the enabled animator would have a reason to go to run
    // instead of following the cross-fade.
    animator.setBool("runs", false);
    animator.crossFade("hand", 0.1f);
    harness.step();
    EXPECT_EQ(animator.nextStateName(), "hand");
    // 0.2 s is longer than the 0.1 s fade but shorter than the 0.5 s clip, so hand is current and
    // has not yet led back to idle.
    harness.runFor(0.2f);
    EXPECT_EQ(animator.currentStateName(), "hand");
}

// Records the drag callbacks of the surface on its object. The lists are not cleared between
// gestures, so the counts in the test add up.
struct SwipeReceiver : Behaviour {
    std::vector<Vec2> begins, drags;
    void onBeginDrag(Vec2 position) override { begins.push_back(position); }
    void onDrag(Vec2 position) override { drags.push_back(position); }
};

TEST(Widgets, PointerInputReachesButtonsSlidersAndDragSurfaces) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    GameObject& panel = runtime.createObject("BatSwipePanel");
    // The surface spans the area where the button and slider lie, and they must still get their
    // own presses.
    panel.addComponent<DragSurface>(Rect{0, 0, 1280, 720});
    auto& receiver = panel.addComponent<SwipeReceiver>();
    int clicks = 0;
    GameObject& run = runtime.createObject("run");
    Button& button = run.addComponent<Button>(Rect{1100, 50, 150, 80}, "RUN", [&] { ++clicks; });
    // Starts at a value the test does not set, so the check for 0.25 passes only if the callback
    // ran.
    float sliderValue = -1;
    GameObject& speed = runtime.createObject("speed");
    speed.addComponent<Slider>(Rect{100, 600, 400, 40}, [&](float v) { sliderValue = v; });
    harness.step();

    EXPECT_TRUE(harness.pressButton("run"));
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    EXPECT_FALSE(harness.pressButton("run"));
    EXPECT_EQ(clicks, 1);
    run.setActive(false);
    EXPECT_FALSE(harness.pressButton("run"));

    EXPECT_TRUE(harness.setSlider("speed", 0.25f));
    EXPECT_NEAR(sliderValue, 0.25f, 1e-4);

    // A swipe on the panel: begin-drag at the press point, then every move.
    harness.swipe(Vec2(640, 500), Vec2(540, 300), 4);
    ASSERT_EQ(receiver.begins.size(), 1u);
    EXPECT_EQ(receiver.begins[0], Vec2(640, 500));
    // The first move both begins the drag and counts as one, so four moves give four entries.
    ASSERT_EQ(receiver.drags.size(), 4u);
    EXPECT_EQ(receiver.drags.back(), Vec2(540, 300));

    // With multi-touch off one finger is followed: a second is ignored while the first drags...
    runtime.input().setMultiTouchEnabled(false);
    harness.pointerDown(Vec2(100, 100), 1);
    // This move makes finger 1 the dragging one before finger 2 comes down.
    harness.pointerMove(Vec2(100, 200), 1);
    harness.pointerDown(Vec2(900, 100), 2);
    harness.pointerMove(Vec2(900, 400), 2);
    harness.pointerMove(Vec2(100, 300), 1);
    harness.pointerUp(Vec2(100, 300), 1);
    harness.pointerUp(Vec2(900, 400), 2);
    ASSERT_EQ(receiver.begins.size(), 2u);
    EXPECT_EQ(receiver.begins[1], Vec2(100, 100));
    EXPECT_EQ(receiver.drags.back(), Vec2(100, 300));
    // ...but a first finger only resting (a thumb holding the phone) gives way to the second,
    // whose swipe is the one followed; the resting one's later moves change nothing.
    harness.pointerDown(Vec2(100, 100), 1);
    // Finger 1 has not moved yet, so no drag has begun and finger 2 can take over. Finger 1's move
    // comes last on purpose: if it were followed, the last drag would be (100, 300).
    harness.pointerDown(Vec2(900, 100), 2);
    harness.pointerMove(Vec2(900, 400), 2);
    harness.pointerMove(Vec2(100, 300), 1);
    harness.pointerUp(Vec2(900, 400), 2);
    ASSERT_EQ(receiver.begins.size(), 3u);
    EXPECT_EQ(receiver.begins[2], Vec2(900, 100));
    EXPECT_EQ(receiver.drags.back(), Vec2(900, 400));
    harness.pointerUp(Vec2(100, 300), 1);
}

TEST(Cameras, ProjectionPutsWhatIsAheadInTheMiddleAndRightOnTheRight) {
    Harness harness;
    GameObject& object = harness.runtime().createObject("camera");
    Camera& camera = object.addComponent<Camera>();
    object.transform().setPosition(Vec3(0, 1, 0));
    // The unturned camera looks along +z. In the result x and y are fractions of the view, with
    // 0.5 in the middle, and z is the distance ahead.
    const Vec3 ahead = camera.worldToViewportPoint(Vec3(0, 1, 10));
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4);
    EXPECT_GT(camera.worldToViewportPoint(Vec3(2, 1, 10)).x, 0.5f);  // +x is to the right facing +z
    EXPECT_GT(camera.worldToViewportPoint(Vec3(0, 3, 10)).y, 0.5f);
    EXPECT_LT(camera.worldToViewportPoint(Vec3(0, 1, -10)).z, 0.0f);  // behind
}

// The same seed and the same input give the same run.
std::vector<float> bouncingRun(std::uint32_t seed) {
    Harness harness(seed);
    Runtime& runtime = harness.runtime();
    runtime.physics().setGravity(Vec3(0, -20, 0));
    // Under gravity 20, a ball starting at height 2 with at most 5 upwards lands after about 0.76
    // s at the latest; a run longer than that includes bounces.
    GameObject& ground = runtime.createObject("ground");
    ground.addComponent<Collider>(Shape::plane()).setMaterial(PhysicsMaterial{0.6f, 0.4f, 0.02f});
    std::vector<float> trace;
    GameObject& ball = runtime.createObject("ball");
    ball.addComponent<Collider>(Shape::sphere(0.036f)).setMaterial(PhysicsMaterial{0.8f, 0.4f, 0.02f});
    auto& body = ball.addComponent<RigidBody>(0.16f);
    ball.transform().setPosition(Vec3(0, 2, 0));
    // The seed given to the harness shows in these draws. C++ leaves the order of evaluating the
    // three arguments open, so a trace is compared with another from this function, not with
    // stored numbers.
    body.setVelocity(
        Vec3(platform::random().real(-5, 5), platform::random().real(0, 5), platform::random().real(10, 30)));
    for (int i = 0; i < 120; ++i) {
        harness.step();
        trace.push_back(ball.transform().position().x);
        trace.push_back(ball.transform().position().y);
        trace.push_back(ball.transform().position().z);
    }
    return trace;
}

TEST(Determinism, SameSeedSameRun) {
    // Floats are compared exactly, since any state carried from one harness to the next would show
    // as a difference. The second check makes sure the seed matters, as a trace that ignored it
    // would pass the first.
    EXPECT_EQ(bouncingRun(5), bouncingRun(5));
    EXPECT_NE(bouncingRun(5), bouncingRun(6));
}

}  // namespace
