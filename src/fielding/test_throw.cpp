#include "fielding/test_throw.h"

#include "fielding/bat.h"
#include "fielding/field_manager.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<TestThrow> TestThrow::instance;

void TestThrow::onCreate() {
    instance = this;
    platform::Runtime& world = runtime();
    if (platform::GameObject* batObject = world.findWithTag("Bat")) {
        bat = batObject->getComponent<Bat>();
    }
    if (platform::GameObject* roster = world.find("FieldManager")) {
        fm = roster->getComponent<FieldManager>();
    }
    batsman = world.findWithTag("Batsman");
}

void TestThrow::onStart() {
    // A match ball has no launch target: it waits at its rest point for the bowler.
    if (target && duration > 0) {
        if (auto* body = gameObject().getComponent<platform::RigidBody>()) {
            body->setVelocity(CalculateThrowSpeed(transform().position(), target->position(), duration));
        }
    }
    // Every body of an innings scene falls at 20 units/s².
    runtime().physics().setGravity(platform::Vec3(0, -kSceneGravity, 0));
}

platform::Vec3 TestThrow::CalculateThrowSpeed(platform::Vec3 start, platform::Vec3 target,
                                              float duration) const {
    // A flight of no time has no velocity that makes it.
    if (duration <= 0) {
        return platform::Vec3(0.0f);
    }
    const platform::Vec3 offset = target - start;
    const platform::Vec3 horizontal(offset.x, 0, offset.z);
    const float reach = glm::length(horizontal);
    const float gravity = glm::length(runtime().physics().gravity());
    const platform::Vec3 across = reach > 0 ? horizontal / reach * (reach / duration) : platform::Vec3(0.0f);
    const float up = offset.y / duration + 0.4f * gravity * duration;
    return platform::Vec3(across.x, up, across.z);
}

void TestThrow::onCollisionEnter(const platform::Collision& collision) {
    platform::GameObject& other = *collision.other;
    if (other.compareTag("Bat")) {
        BallHitBat(other);
    }
    if (other.compareTag("Ground")) {
        Hasbeenhit = true;
    }
}

void TestThrow::BallHitBat(platform::GameObject& batObject) {
    // Only the practice bat pushes the ball; a match bat strikes through the ball's controller.
    if (!bat) {
        return;
    }
    bat->AfterBallHit();
    const platform::Vec3 push = (bat->hitForce + batObject.transform().up()) * 0.5f * bat->factor;
    if (auto* body = gameObject().getComponent<platform::RigidBody>()) {
        body->addImpulse(push);
    }
}

void TestThrow::Res() {
    Hasbeenhit = false;
}

void TestThrow::DestroyBall() {
    runtime().destroy(gameObject());
}

}  // namespace game
