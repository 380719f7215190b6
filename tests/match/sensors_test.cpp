// The contact sensors and the stumps in small scenes with real physics: a ball
// or a figure moved through each volume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/bowlingf.h"
#include "match/dg.h"
#include "match/fidummy.h"
#include "match/perfect.h"
#include "match/stumps_controller_script.h"
#include "match/targtrig.h"
#include "platform/animation.h"
#include "platform/harness.h"
#include "platform/physics.h"

using platform::Collider;
using platform::GameObject;
using platform::Harness;
using platform::RigidBody;
using platform::Runtime;
using platform::Shape;
using platform::Vec3;

namespace {

// Makes a collider that senses overlap without blocking, so balls and figures pass through it. It
// gets no rigid body of its own; the moving object brings one. The caller adds the component under
// test to the returned object.
GameObject& volume(Runtime& runtime, const std::string& name, Vec3 at, Vec3 size) {
    GameObject& object = runtime.createObject(name);
    object.transform().setPosition(at);
    object.addComponent<Collider>(Shape::box(size), true);
    return object;
}

// A ball flying along +z at 30 units/s from `z`, without gravity.
GameObject& ball(Runtime& runtime, const std::string& name, const std::string& tag, float z) {
    GameObject& object = runtime.createObject(name);
    object.setTag(tag);
    object.transform().setPosition(Vec3(0, 1, z));
    object.addComponent<Collider>(Shape::sphere(0.036f));
    auto& body = object.addComponent<RigidBody>(1.0f);
    body.setUseGravity(false);
    // With gravity off the height stays at 1, the centre height of the volumes the tests place in
    // the ball's path, and the position is about z + 30t: from -2, a run of 0.3 s ends near z = 7.
    body.setVelocity(Vec3(0, 0, 30));
    return object;
}

// A kinematic figure moved by code.
GameObject& figure(Runtime& runtime, const std::string& tag, Vec3 at) {
    GameObject& object = runtime.createObject("figure");
    object.setTag(tag);
    object.transform().setPosition(at);
    // The centre offset of 0.9 is half the height of 1.8, so the object's position is at the
    // figure's feet.
    object.addComponent<Collider>(Shape::capsule(0.3f, 1.8f), false, Vec3(0, 0.9f, 0));
    object.addComponent<RigidBody>(70.0f).setKinematic(true);
    return object;
}

// Moves the object by code and simulates after each move, so contacts are found along the way and
// not just at the end. The total path is step times frames.
void walk(Harness& harness, GameObject& object, Vec3 step, int frames) {
    for (int i = 0; i < frames; ++i) {
        object.transform().translate(step, platform::Space::World);
        harness.step();
    }
}

TEST(ImpactVolume, ATaggedBallIsInsideOnlyWhileItOverlaps) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    auto& impact = volume(runtime, "impact", Vec3(0, 1, 0), Vec3(2, 2, 2)).addComponent<game::perfect>();
    // The guard stands 50 units away, so the ball cannot touch it and only the sensor changes its
    // enabled state.
    impact.beet = volume(runtime, "guard", Vec3(50, 0, 0), Vec3(1, 1, 1)).getComponent<Collider>();
    ball(runtime, "ball", "Ball", -3);
    harness.step();
    EXPECT_FALSE(impact.inimpact);
    // The volume spans z from -1 to 1 and the ball starts at -3, so it enters after about 0.07 s
    // and is out again after about 0.14 s, well within each limit of 0.5 s.
    EXPECT_TRUE(harness.runUntil([&] { return impact.inimpact; }, 0.5f));
    EXPECT_TRUE(impact.beet->enabled());
    EXPECT_TRUE(harness.runUntil([&] { return !impact.inimpact; }, 0.5f));
    EXPECT_FALSE(impact.beet->enabled());
}

TEST(ImpactVolume, AnyColliderLeavingSwitchesItsColliderOffButOnlyTheBallCounts) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    auto& impact = volume(runtime, "impact", Vec3(0, 1, 0), Vec3(2, 2, 2)).addComponent<game::perfect>();
    impact.beet = &runtime.createObject("guard").addComponent<Collider>(Shape::box(Vec3(1)), true);
    // The figure starts inside the volume, so the first check covers an overlap by something not
    // tagged as the ball.
    GameObject& batsman = figure(runtime, "Batsman", Vec3(0, 0, 0));
    harness.step(2);
    EXPECT_FALSE(impact.inimpact);
    // Fifteen steps of 0.2 make 3 units. The volume's edge at 1 plus the figure's radius of 0.3 is
    // passed at 1.3, so the figure has left completely.
    walk(harness, batsman, Vec3(0.2f, 0, 0), 15);
    EXPECT_FALSE(impact.inimpact);
    EXPECT_FALSE(impact.beet->enabled());
}

TEST(LandingMarkerSensor, StaysOutsideAfterLeavingTheStands) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    GameObject& stand = runtime.createObject("stand");
    stand.setTag("stadium");
    stand.transform().setPosition(Vec3(0, 5, 70));
    stand.addComponent<Collider>(Shape::box(Vec3(20, 10, 4)));
    GameObject& marker = runtime.createObject("marker");
    marker.transform().setPosition(Vec3(0, 0.5f, 60));
    marker.addComponent<Collider>(Shape::box(Vec3(1, 1, 1)), true);
    marker.addComponent<RigidBody>(1.0f).setKinematic(true);
    auto& sensor = marker.addComponent<game::Targtrig>();
    harness.step();
    EXPECT_EQ(sensor.defaultPosition, Vec3(0, 0.5f, 60));
    // The stand's near face is at z = 68 and the marker reaches 0.5 ahead, so they meet at 67.5.
    // Twenty steps take the marker from 60 to 70, and the thirty back take it to 55, clear of the
    // stand.
    walk(harness, marker, Vec3(0, 0, 0.5f), 20);  // into the stand
    EXPECT_TRUE(sensor.outside);
    walk(harness, marker, Vec3(0, 0, -0.5f), 30);  // and out again
    EXPECT_TRUE(sensor.outside);
}

TEST(RunUpStop, AnyColliderEnteringEndsTheRunUp) {
    auto controller = std::make_shared<platform::AnimatorController>();
    // The parameter is declared before any animator uses the controller, which both rounds share;
    // the harness and figure are new for each tag.
    controller->parameter("runing");
    for (const char* tag : {"Bowler", "Untagged"}) {
        SCOPED_TRACE(tag);
        Harness harness;
        Runtime& runtime = harness.runtime();
        GameObject& bowler = figure(runtime, tag, Vec3(0, 0, -3));
        auto& animator = bowler.addComponent<platform::Animator>(controller);
        auto& stop = volume(runtime, "stop", Vec3(0, 1, 0), Vec3(1, 2, 0.5f)).addComponent<game::bowlingf>();
        stop.thob = &bowler;
        harness.step();
        animator.setBool("runing", true);
        // The stop's near face is at -0.25 and the figure's radius is 0.3, so contact comes at z =
        // -0.55. Twelve steps from -3 reach only -1.8, still running; twenty more reach 0.2,
        // inside the stop.
        walk(harness, bowler, Vec3(0, 0, 0.1f), 12);
        EXPECT_TRUE(animator.getBool("runing"));
        walk(harness, bowler, Vec3(0, 0, 0.1f), 20);
        EXPECT_FALSE(animator.getBool("runing"));
    }
}

TEST(PassedBallSwitch, OnlyTheBallLeavingSwitchesTheColliderOff) {
    for (const char* tag : {"Ball", "Stump"}) {
        SCOPED_TRACE(tag);
        Harness harness;
        Runtime& runtime = harness.runtime();
        auto& sensor = volume(runtime, "dummy", Vec3(0, 1, 0), Vec3(2, 2, 1)).addComponent<game::Fidummy>();
        sensor.beet = &runtime.createObject("other").addComponent<Collider>(Shape::box(Vec3(1)), true);
        ball(runtime, "ball", tag, -2);
        harness.runFor(0.3f);
        // Both objects fly right through the sensor, so the tag alone decides: the collider goes
        // off for Ball and stays on for Stump.
        EXPECT_EQ(sensor.beet->enabled(), std::string(tag) != "Ball");
    }
}

// Every object carries the tag Ball, so only the name can make the difference. The names vary in
// case, a suffix and a trailing space to rule out a loose comparison.
TEST(BallRemover, RemovesOnlyAnObjectNamedExactlyBall) {
    for (const char* name : {"ball", "Ball", "ball2", "ball "}) {
        SCOPED_TRACE(name);
        Harness harness;
        Runtime& runtime = harness.runtime();
        GameObject& wall = runtime.createObject("wall");
        wall.transform().setPosition(Vec3(0, 1, 0));
        wall.addComponent<Collider>(Shape::box(Vec3(4, 4, 0.5f)));
        wall.addComponent<game::dg>();
        ball(runtime, name, "Ball", -2);
        harness.runFor(0.3f);
        EXPECT_EQ(runtime.find(name) == nullptr, std::string(name) == "ball");
    }
}

TEST(Stumps, ResetStandsEveryStumpUprightAtRestWhereItWasMade) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    runtime.physics().setGravity(Vec3(0, -20, 0));
    GameObject& ground = runtime.createObject("ground");
    ground.addComponent<Collider>(Shape::plane());
    std::vector<GameObject*> stumps;
    for (int i = 0; i < 3; ++i) {
        GameObject& stump = runtime.createObject("stump");
        stump.setTag("Stump");
        // The centres are 0.1 apart at x = -0.1, 0 and 0.1. At 0.36 the half height of 0.3555
        // leaves the stumps just clear of the ground, and without gravity they hang there until
        // struck.
        stump.transform().setPosition(Vec3(0.1f * static_cast<float>(i - 1), 0.36f, 18.7f));
        // Made leaning: the reset stands it upright in world axes all the same.
        stump.transform().setEulerAngles(Vec3(0, 0, i == 2 ? 5.0f : 0.0f));
        stump.addComponent<Collider>(Shape::box(Vec3(0.035f, 0.711f, 0.035f)));
        stump.addComponent<RigidBody>(5.0f).setUseGravity(false);
        stumps.push_back(&stump);
    }
    auto& controller = runtime.createObject("stumps").addComponent<game::StumpsControllerScript>();
    // The list is set before the first step, after which the recorded positions are read. They are
    // copied into a local, so later checks compare with the original places whatever the
    // controller does to its own list.
    controller.stumps = stumps;
    harness.step();
    const std::vector<Vec3> made = controller.defaultStumpPositions;
    ASSERT_EQ(made.size(), 3u);

    // The first is struck and falls; the others stay as they are.
    auto* struck = stumps[0]->getComponent<RigidBody>();
    struck->setUseGravity(true);
    struck->setVelocity(Vec3(0, 0, 3));
    struck->setAngularVelocity(Vec3(8, 0, 0));
    harness.runFor(1.0f);
    // The struck stump must really have moved, or the reset below would prove nothing.
    ASSERT_GT(glm::distance(stumps[0]->transform().position(), made[0]), 0.2f);

    controller.ResetStumps();
    // A second of simulation after the reset exposes leftover motion: gravity of 20 still switched
    // on would drop a free stump about 10 units, and a remaining velocity would carry it away.
    harness.runFor(1.0f);
    for (std::size_t i = 0; i < stumps.size(); ++i) {
        EXPECT_LT(glm::distance(stumps[i]->transform().position(), made[i]), 1e-4f) << i;
        // The y part of the up vector is the cosine of the tilt, so this allows about a quarter of
        // a degree. Restoring the third stump's original lean of 5 degrees would give 0.9962 and
        // fail.
        EXPECT_GT(stumps[i]->transform().up().y, 0.99999f) << i;
        auto* body = stumps[i]->getComponent<RigidBody>();
        EXPECT_FALSE(body->useGravity()) << i;
        EXPECT_LT(glm::length(body->velocity()), 1e-4f) << i;
    }
}

}  // namespace
