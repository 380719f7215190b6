// Physics on Bullet: a small fast ball neither tunnels nor skips triggers, bounces
// keep their restitution, events name the other object, gravity and impulses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/harness.h"
#include "platform/physics.h"

using platform::Behaviour;
using platform::Collider;
using platform::GameObject;
using platform::Harness;
using platform::PhysicsMaterial;
using platform::RigidBody;
using platform::Runtime;
using platform::Shape;
using platform::Vec3;

namespace {

// The ball is 0.072 across, much less than the 1.2 units it covers in one 0.02 s physics step at
// 60 units/s. Looking for overlaps only at the end of each step would often miss a thin body.
constexpr float kBallRadius = 0.036f;

struct Events : Behaviour {
    // Holds hits, enters and exits in the order they arrive, so a test can compare the whole
    // sequence and catch doubled or missing events. Stays are only counted, as their number
    // depends on how long a test runs and would swamp the list.
    std::vector<std::string> seen;
    int stays = 0;
    void onCollisionEnter(const platform::Collision& collision) override {
        seen.push_back("hit " + collision.other->tag() + " " + collision.other->name());
    }
    void onTriggerEnter(Collider& other) override { seen.push_back("enter " + other.gameObject().name()); }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider& other) override { seen.push_back("exit " + other.gameObject().name()); }
};

// Gravity is off, so a ball keeps a straight path at constant speed unless a test switches it on.
// The mass of 0.16 enters the arithmetic of the impulse test, and the restitution argument that of
// the bounce test.
GameObject& makeBall(Runtime& runtime, Vec3 position, Vec3 velocity, float restitution = 0.5f) {
    GameObject& ball = runtime.createObject("ball");
    ball.setTag("Ball");
    ball.transform().setPosition(position);
    Collider& collider = ball.addComponent<Collider>(Shape::sphere(kBallRadius));
    collider.setMaterial(PhysicsMaterial{restitution, 0.3f, 0.0f});
    RigidBody& body = ball.addComponent<RigidBody>(0.16f);
    body.setUseGravity(false);
    body.setVelocity(velocity);
    return ball;
}

// The size is the full extent, not the half: a tile 0.2 high centred on y = 0 has its top at 0.1.
// No rigid body is added, so the box stays put as a static solid or trigger. The tag depends only
// on the trigger flag, which is why a solid box reports itself as "Stump" whatever its name.
GameObject& makeBox(Runtime& runtime, const std::string& name, Vec3 position, Vec3 size, bool trigger) {
    GameObject& box = runtime.createObject(name);
    box.setTag(trigger ? "Volume" : "Stump");
    box.transform().setPosition(position);
    box.addComponent<Collider>(Shape::box(size), trigger);
    return box;
}

// A table of start offsets, so the ball meets the body at every phase of a step.
std::vector<float> startOffsets() {
    std::vector<float> offsets;
    // The offsets run from 0 to 1.159 in steps of 0.061, which nearly spans the 1.2 units a ball
    // at 60 units/s covers per physics step. The spacing is finer than the ball's width, so some
    // starts put a step's end on the body and others straddle it.
    for (int i = 0; i < 20; ++i) {
        offsets.push_back(static_cast<float>(i) * 0.061f);
    }
    return offsets;
}

TEST(Physics, FastSmallBallNeverPassesThroughAThinBox) {
    for (float offset : startOffsets()) {
        // A fresh world for each offset keeps bodies and events of the last round out of this one.
        Harness harness;
        Runtime& runtime = harness.runtime();
        makeBox(runtime, "stump", Vec3(0, 1, 0), Vec3(0.5f, 0.5f, 0.05f), false);
        GameObject& ball = makeBall(runtime, Vec3(0, 1, -5 - offset), Vec3(0, 0, 60));
        auto& events = ball.addComponent<Events>();
        harness.runFor(0.3f);
        // In 0.3 s the ball could travel 18 units, so had it passed through, it would be far
        // beyond the box by now. Ending below z = 0 means it was turned back or held on the near
        // side.
        EXPECT_LT(ball.transform().position().z, 0.0f) << "offset " << offset;
        // Guards the front() call below, which must not run on an empty list.
        ASSERT_FALSE(events.seen.empty()) << "offset " << offset;
        EXPECT_EQ(events.seen.front(), "hit Stump stump");
    }
}

TEST(Physics, FastSmallBallNeverMissesAThinTrigger) {
    for (float offset : startOffsets()) {
        Harness harness;
        Runtime& runtime = harness.runtime();
        GameObject& volume = makeBox(runtime, "zone", Vec3(0, 1, 0), Vec3(1, 1, 0.2f), true);
        auto& volumeEvents = volume.addComponent<Events>();
        GameObject& ball = makeBall(runtime, Vec3(0, 1, -5 - offset), Vec3(0, 0, 60));
        auto& ballEvents = ball.addComponent<Events>();
        harness.runFor(0.3f);
        // Unhindered, the ball gets at least 18 - 6.159 = 11.8 units past the centre, so 5 leaves
        // plenty of room.
        EXPECT_GT(ball.transform().position().z, 5.0f);  // a trigger does not stop it
        // Both sides must hear of the crossing, once in and once out, even though ball and zone
        // touch over only about 0.27 units of travel and a whole step can jump that.
        EXPECT_EQ(volumeEvents.seen, (std::vector<std::string>{"enter ball", "exit ball"}))
            << "offset " << offset;
        EXPECT_EQ(ballEvents.seen, (std::vector<std::string>{"enter zone", "exit zone"}))
            << "offset " << offset;
    }
}

TEST(Physics, BounceLeavesAtTheSpeedRestitutionGives) {
    struct Case {
        float ballRestitution, groundRestitution, speed;
    };
    // The two restitutions multiply: 60 * 1 * 1 = 60, 30 * 0.8 * 0.75 = 18 and 20 * 0.6 * 0.5 = 6
    // units/s expected upwards.
    for (const Case& c : {Case{1.0f, 1.0f, 60.0f}, Case{0.8f, 0.75f, 30.0f}, Case{0.6f, 0.5f, 20.0f}}) {
        Harness harness;
        Runtime& runtime = harness.runtime();
        GameObject& ground = runtime.createObject("ground");
        ground.setTag("Ground");
        ground.addComponent<Collider>(Shape::plane())
            .setMaterial(PhysicsMaterial{c.groundRestitution, 0.5f, 0});
        GameObject& ball = makeBall(runtime, Vec3(0, 2, 0), Vec3(0, -c.speed, 0), c.ballRestitution);
        auto* body = ball.getComponent<RigidBody>();
        auto& events = ball.addComponent<Events>();
        // Stops as soon as the ball moves upwards, before anything else can change its speed. A
        // ball that never bounces runs into the 1 s limit with a negative velocity and fails the
        // check below.
        harness.runUntil([&] { return body->velocity().y > 0; }, 1.0f);
        const float expected = c.speed * c.ballRestitution * c.groundRestitution;
        EXPECT_NEAR(body->velocity().y, expected, expected * 0.05f) << c.speed;
        EXPECT_EQ(events.seen, std::vector<std::string>{"hit Ground ground"});
    }
}

TEST(Physics, StayComesOncePerStepWhateverTheInternalSteps) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    GameObject& volume = makeBox(runtime, "wide", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
    auto& events = volume.addComponent<Events>();
    GameObject& figure = runtime.createObject("batsman");
    figure.addComponent<Collider>(Shape::capsule(0.3f, 1.8f));
    figure.addComponent<RigidBody>(70.0f).setKinematic(true);
    // Takes the entering step out of the count, so the difference below covers steady overlap
    // only.
    harness.step();  // enter
    const int before = events.stays;
    harness.runFor(1.0f);  // 50 physics steps
    // One either way allows for rounding when frames are divided into physics steps; a stay for
    // each internal step would give a multiple of 50.
    EXPECT_NEAR(events.stays - before, 50, 1);
}

// Whether a volume and a figure overlap follows their true shapes: a hair apart is
// out, a hair inside is in, whichever way the test is answered (directly for
// spheres and capsules, by GJK near touching or for other shapes).
TEST(Physics, VolumeOverlapFollowsTheShapes) {
    struct Case {
        const char* what;
        Shape volume;
        Shape figure;
        Vec3 direction;        // from the volume's centre, in its turned frame
        float centreDistance;  // where the surfaces touch
        platform::Quat figureTurn;
    };
    const platform::Quat upright(1, 0, 0, 0);
    const platform::Quat lying = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));  // along z
    // Distances are worked out from the shapes by hand. At the box edge the core ends at 0.5 -
    // 0.04 = 0.46 on both axes, so contact is at 0.46 * 1.414 + 0.04 + 0.3 = 0.991, where a sharp
    // edge would give 1.007; the difference is larger than the smallest gap tested. A capsule's
    // height includes its caps, so an upright one reaches 0.5 above its centre, while a lying one
    // reaches only its radius.
    const std::vector<Case> cases = {
        {"sphere by a box face", Shape::box(Vec3(2, 1, 1)), Shape::sphere(0.3f), Vec3(1, 0, 0), 1.0f + 0.3f,
         upright},
        // A box's edges are rounded by its margin (0.04 here).
        {"sphere by a box edge", Shape::box(Vec3(2, 1, 1)), Shape::sphere(0.3f),
         glm::normalize(Vec3(0, 1, 1)), (0.5f - 0.04f) * std::sqrt(2.0f) + 0.04f + 0.3f, upright},
        {"sphere by a sphere", Shape::sphere(0.5f), Shape::sphere(0.3f), glm::normalize(Vec3(1, 2, 0)), 0.8f,
         upright},
        {"upright capsule by a box face", Shape::box(Vec3(2, 1, 1)), Shape::capsule(0.2f, 1.0f),
         Vec3(0, 0, 1), 0.5f + 0.2f, upright},
        {"upright capsule above a box", Shape::box(Vec3(2, 1, 1)), Shape::capsule(0.2f, 1.0f), Vec3(0, 1, 0),
         0.5f + 0.5f, upright},
        {"lying capsule above a box", Shape::box(Vec3(2, 1, 1)), Shape::capsule(0.2f, 1.6f), Vec3(0, 1, 0),
         0.5f + 0.2f, lying},
        {"capsule by a sphere", Shape::sphere(0.5f), Shape::capsule(0.2f, 1.0f), Vec3(1, 0, 0), 0.7f,
         upright},
    };
    // The axis is tilted, so the volume lines up with none of the world axes and a test against an
    // axis-aligned box would give wrong answers.
    const platform::Quat volumeTurn = glm::angleAxis(glm::radians(30.0f), glm::normalize(Vec3(0, 1, 0.3f)));
    for (const Case& c : cases) {
        // Negative gaps overlap and positive ones do not. The pair at 0.002 probes the surface
        // itself, while -0.5 and 1.0 catch an answer that is wrong deep inside or well clear.
        for (float gap : {-0.5f, -0.02f, -0.002f, 0.002f, 0.02f, 1.0f}) {
            Harness harness;
            Runtime& runtime = harness.runtime();
            GameObject& volume = runtime.createObject("volume");
            volume.transform().setPosition(Vec3(3, 1, 2));
            volume.transform().setRotation(volumeTurn);
            volume.addComponent<Collider>(c.volume, true);
            auto& events = volume.addComponent<Events>();
            GameObject& figure = runtime.createObject("figure");
            // The direction is given in the volume's frame, so it is turned with the volume; the
            // figure's own turn is likewise applied first and then carried along. The distance
            // between the surfaces thus stays what the table says.
            figure.transform().setPosition(Vec3(3, 1, 2) +
                                           volumeTurn * (c.direction * (c.centreDistance + gap)));
            figure.transform().setRotation(volumeTurn * c.figureTurn);
            figure.addComponent<Collider>(c.figure);
            figure.addComponent<RigidBody>(70.0f).setKinematic(true);
            // Several steps give a wrong enter or a flickering exit time to show up.
            harness.step(3);
            EXPECT_EQ(events.seen,
                      gap < 0 ? std::vector<std::string>{"enter figure"} : std::vector<std::string>{})
                << c.what << ", gap " << gap;
        }
    }
}

TEST(Physics, MovedFigureEntersAStaticTriggerOnItsWayButAPlacedOneDoesNot) {
    // A kinematic figure moved by code a long way in one frame (more than the
    // trigger's depth and its own) still crosses the trigger in between...
    Harness harness;
    Runtime& runtime = harness.runtime();
    GameObject& release = makeBox(runtime, "release", Vec3(0, 1, 0), Vec3(2, 2, 0.2f), true);
    auto& events = release.addComponent<Events>();
    GameObject& bowler = runtime.createObject("bowler");
    bowler.setTag("Bowler");
    bowler.transform().setPosition(Vec3(0, 1, -1));
    bowler.addComponent<Collider>(Shape::box(Vec3(0.4f, 1.8f, 0.3f)));
    bowler.addComponent<RigidBody>(70.0f).setKinematic(true);
    // Lets the bowler stand at his first position for a step, so the next change counts as a move
    // from there.
    harness.step();
    // He goes 1.4 units, from z -1.15..-0.85 to 0.25..0.55, while the trigger fills -0.1..0.1.
    // Neither end touches it, so the events can only come from the way between.
    bowler.transform().setPosition(Vec3(0, 1, 0.4f));
    harness.step(3);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"enter bowler", "exit bowler"}));
    // ...while one put back at his mark, far away, is placed there directly.
    bowler.transform().setPosition(Vec3(0, 1, -10));
    harness.step(3);
    // The way back, 10.4 units, leads across the same trigger, yet nothing may be added to the two
    // events already seen.
    EXPECT_EQ(events.seen.size(), 2u);
    // Placed onto a volume after standing still, he is in it at once.
    GameObject& mark = makeBox(runtime, "mark", Vec3(0, 1, -20), Vec3(2, 2, 2), true);
    auto& markEvents = mark.addComponent<Events>();
    harness.step(3);
    bowler.transform().setPosition(Vec3(0, 1, -20));
    harness.step();
    EXPECT_EQ(markEvents.seen, std::vector<std::string>{"enter bowler"});
}

TEST(Physics, KinematicBatMovingAtTheBallStrikesIt) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    GameObject& bat = runtime.createObject("bat");
    bat.transform().setPosition(Vec3(0, 1, -1));
    bat.addComponent<Collider>(Shape::box(Vec3(0.1f, 0.8f, 0.05f))).setMaterial(PhysicsMaterial{1, 0, 0});
    bat.addComponent<RigidBody>(1.2f).setKinematic(true);
    GameObject& ball = makeBall(runtime, Vec3(0, 1, 0), Vec3(0.0f), 1.0f);
    harness.step();
    // 30 units/s towards the ball for a few frames.
    for (int i = 0; i < 6; ++i) {
        // Moves only the transform, so the speed of the strike has to be derived from the change
        // of position. Six moves of 0.5 take the bat from z = -1 to 2, through the ball's place at
        // 0, and each is ten times the bat's depth.
        bat.transform().translate(Vec3(0, 0, 0.5f), platform::Space::World);
        harness.step();
    }
    // With both restitutions at 1, an ideal strike by a bat at 30 units/s would send the ball off
    // at 60, so 20 only asks for a real hit and not a slight push.
    EXPECT_GT(ball.getComponent<RigidBody>()->velocity().z, 20.0f);
    EXPECT_GT(ball.transform().position().z, bat.transform().position().z);
}

TEST(Physics, GravitySwitchImpulseAndDisabledCollider) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    runtime.physics().setGravity(Vec3(0, -20, 0));
    GameObject& floating = makeBall(runtime, Vec3(0, 5, 0), Vec3(0.0f));
    GameObject& falling = makeBall(runtime, Vec3(5, 5, 0), Vec3(0.0f));
    falling.getComponent<RigidBody>()->setUseGravity(true);
    harness.runFor(0.5f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 5.0f);
    // 20 units/s² for 0.5 s gives -10; the tolerance covers one physics step, which is worth 0.4.
    EXPECT_NEAR(falling.getComponent<RigidBody>()->velocity().y, -10.0f, 0.5f);

    // Velocity change = impulse / mass: 0.8 on 0.16 kg is 5 units/s.
    auto* body = floating.getComponent<RigidBody>();
    body->addImpulse(Vec3(0.8f, 0, 0));
    // Read without a step in between, so the impulse must show in the velocity at once.
    EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4);

    // A switched-off collider lets the ball through.
    GameObject& wall = makeBox(runtime, "wall", Vec3(0, 1, 2), Vec3(2, 2, 0.3f), false);
    wall.getComponent<Collider>()->setEnabled(false);
    GameObject& ball = makeBall(runtime, Vec3(0, 1, 0), Vec3(0, 0, 20));
    harness.runFor(0.3f);
    // At 20 units/s the ball covers 6 units in 0.3 s, which takes it well past the wall at z = 2.
    EXPECT_GT(ball.transform().position().z, 4.0f);
}

TEST(Physics, PlacingABodyByCodeMovesItThere) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    GameObject& ball = makeBall(runtime, Vec3(0, 1, 0), Vec3(0, 0, 10));
    harness.runFor(0.2f);
    ball.transform().setPosition(Vec3(0, 2, 0));
    // Without this the ball would keep its 10 units/s and drift away from its new place during the
    // steps below. Those steps also check that the body's old position, about z = 2, does not come
    // back over the one set by code.
    ball.getComponent<RigidBody>()->stop();
    harness.step(3);
    EXPECT_NEAR(ball.transform().position().z, 0.0f, 1e-4);
    EXPECT_NEAR(ball.transform().position().y, 2.0f, 1e-4);
}

TEST(Physics, InactiveObjectLeavesTheWorldAndGetsNoEvents) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    GameObject& volume = makeBox(runtime, "zone", Vec3(0, 1, 2), Vec3(2, 2, 0.5f), true);
    auto& events = volume.addComponent<Events>();
    volume.setActive(false);
    makeBall(runtime, Vec3(0, 1, 0), Vec3(0, 0, 20));
    // Long enough for the ball to cross the zone completely, so an inactive volume that still
    // listened would report an enter.
    harness.runFor(0.3f);
    EXPECT_TRUE(events.seen.empty());
}

}  // namespace

// Solids and bodies leaving and coming back in any order (switched off, made
// inactive, destroyed, added later) leave the world as it should be: each ball
// lands on the tile under it if that tile is there, and falls through if not.
TEST(Physics, SolidsAndBodiesComeAndGoInAnyOrder) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    runtime.physics().setGravity(Vec3(0, -10, 0));
    std::vector<GameObject*> tiles, balls;
    for (int i = 0; i < 5; ++i) {
        // Tiles are 1 wide and 2 apart, so a ball whose tile is gone falls through the gap without
        // touching a neighbour.
        const float x = static_cast<float>(i) * 2.0f;
        tiles.push_back(
            &makeBox(runtime, "tile" + std::to_string(i), Vec3(x, 0, 0), Vec3(1, 0.2f, 1), false));
        GameObject& ball = makeBall(runtime, Vec3(x, 1, 0), Vec3(0.0f));
        ball.setName("ball" + std::to_string(i));
        ball.getComponent<RigidBody>()->setUseGravity(true);
        balls.push_back(&ball);
    }
    tiles[0]->setActive(false);
    tiles[0]->setActive(true);                              // back, now last among the objects
    tiles[1]->getComponent<Collider>()->setEnabled(false);  // gone
    balls[2]->setActive(false);
    runtime.destroy(*tiles[3]);  // gone for good
    // A step with ball 2 out of the world and tile 3 destroyed, so the changes that follow meet a
    // world that has already dealt with the first ones.
    harness.step();
    balls[2]->setActive(true);
    GameObject& late = makeBox(runtime, "late", Vec3(8, 0, 0), Vec3(1, 0.2f, 1), false);
    // Old and new tile share the same place for a moment; removing the old one must not take the
    // new one with it. The pointers to tiles 3 and 4 are not used after their destruction.
    runtime.destroy(*tiles[4]);  // the late tile stands in its place
    harness.runFor(1.5f);
    const std::vector<bool> landed = {true, false, true, false, true};
    for (int i = 0; i < 5; ++i) {
        const float y = balls[static_cast<std::size_t>(i)]->transform().position().y;
        if (landed[static_cast<std::size_t>(i)]) {
            // A resting ball's centre is the tile's top at 0.1 plus the radius, 0.136.
            EXPECT_NEAR(y, 0.1f + kBallRadius, 0.02f) << "ball" << i;
        } else {
            // Free fall for 1.5 s at 10 units/s² drops 11.25 units, from y = 1 to about -10.
            EXPECT_LT(y, -5.0f) << "ball" << i;
        }
    }
    (void)late;
    // A tile switched on again is there once more.
    tiles[1]->getComponent<Collider>()->setEnabled(true);
    GameObject& again = makeBall(runtime, Vec3(2, 1, 0), Vec3(0.0f));
    again.getComponent<RigidBody>()->setUseGravity(true);
    harness.runFor(1.5f);
    EXPECT_NEAR(again.transform().position().y, 0.1f + kBallRadius, 0.02f);
}
