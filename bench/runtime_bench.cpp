// Cost of one frame of logic and physics: a scene of about 30 objects with a
// ball in flight, 20 trigger volumes and behaviours ticking on each object.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/behaviour.h"
#include "platform/harness.h"
#include "platform/physics.h"

using namespace platform;

namespace {

// Sits on the trigger zones and the two figures, doing a little work in each callback so that the
// cost of dispatching to behaviours is part of the measured frame.
struct Ticker : Behaviour {
    int enters = 0;
    float accumulated = 0;
    void onFrame() override { accumulated += time().deltaTime(); }
    // A zero translation goes through the transform at each physics step yet leaves the object
    // where buildScene put it.
    void onPhysics() override { transform().translate(Vec3(0, 0, 0.0f)); }
    void onTriggerEnter(Collider&) override { ++enters; }
};

// Relaunches the ball whenever it has come to rest or left the ground.
struct Launcher : Behaviour {
    void onPhysics() override {
        const Vec3 position = transform().position();
        // Position alone decides: beyond 40 along z or to either side, or more than 1 below the
        // origin.
        if (position.z > 40 || position.y < -1 || std::abs(position.x) > 40) {
            transform().setPosition(Vec3(0, 2.2f, 0));
            auto* body = gameObject().getComponent<RigidBody>();
            // The old motion is ended first, so a launch starts from the same state each time.
            // From height 2.2 at 4 downwards under gravity 20, the ball needs about 0.31 s to come
            // down, near z = 8.6.
            body->stop();
            body->setVelocity(Vec3(0.5f, -4.0f, 28.0f));
        }
    }
};

void buildScene(Runtime& runtime) {
    runtime.physics().setGravity(Vec3(0, -20, 0));
    GameObject& ground = runtime.createObject("ground");
    ground.setTag("Ground");
    ground.addComponent<Collider>(Shape::plane()).setMaterial(PhysicsMaterial{0.5f, 0.6f, 0.05f});
    GameObject& pitch = runtime.createObject("pitch");
    pitch.setTag("Pitch");
    pitch.transform().setPosition(Vec3(0, -0.05f, 9));
    pitch.addComponent<Collider>(Shape::box(Vec3(3, 0.1f, 20)))
        .setMaterial(PhysicsMaterial{0.8f, 0.4f, 0.02f});
    for (int i = 0; i < 20; ++i) {
        GameObject& zone = runtime.createObject("zone" + std::to_string(i));
        zone.transform().setPosition(Vec3(0, 0.8f, 4.0f + i * 0.8f));
        zone.addComponent<Collider>(Shape::box(Vec3(3, 1.6f, 0.3f)), true);
        zone.addComponent<Ticker>();
    }
    for (int i = 0; i < 6; ++i) {
        GameObject& stump = runtime.createObject("stump" + std::to_string(i));
        stump.setTag("Stump");
        stump.transform().setPosition(Vec3((i % 3 - 1) * 0.11f, 0.36f, i < 3 ? -1.4f : 18.7f));
        stump.addComponent<Collider>(Shape::box(Vec3(0.035f, 0.71f, 0.035f)));
        stump.addComponent<RigidBody>(0.5f).setUseGravity(false);
    }
    for (int i = 0; i < 2; ++i) {
        GameObject& figure = runtime.createObject("figure" + std::to_string(i));
        figure.transform().setPosition(Vec3(i == 0 ? 1.0f : -1.0f, 0.9f, 17.5f));
        figure.addComponent<Collider>(Shape::capsule(0.3f, 1.8f));
        figure.addComponent<RigidBody>(70.0f).setKinematic(true);
        figure.addComponent<Ticker>();
    }
    GameObject& ball = runtime.createObject("ball");
    ball.setTag("Ball");
    ball.transform().setPosition(Vec3(0, 50, 0));
    ball.addComponent<Collider>(Shape::sphere(0.036f)).setMaterial(PhysicsMaterial{0.8f, 0.4f, 0.02f});
    ball.addComponent<RigidBody>(0.16f);
    ball.addComponent<Launcher>();
}

void FrameOfLogicAndPhysics(benchmark::State& state) {
    Harness harness(1);
    buildScene(harness.runtime());
    // Ten steps before the timed loop keep first-frame work out of the result.
    harness.step(10);
    for (auto _ : state) {
        harness.runtime().frame(1.0f / 60.0f);
    }
    state.counters["objects"] = static_cast<double>(harness.runtime().objects().size());
    // Read once after the loop, so it describes the last frame and is no average.
    state.counters["substeps"] = harness.runtime().physics().lastSubsteps();
}
BENCHMARK(FrameOfLogicAndPhysics)->Unit(benchmark::kMicrosecond);

void FixedStepWithFastBall(benchmark::State& state) {
    Harness harness(1);
    buildScene(harness.runtime());
    harness.step(10);
    for (auto _ : state) {
        // At the launch speed of 28 the ball covers 0.56 in a frame this long, more than a zone's
        // 0.3 thickness.
        harness.runtime().frame(0.02f);
    }
}
BENCHMARK(FixedStepWithFastBall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
