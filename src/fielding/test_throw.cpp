#include "fielding/test_throw.h"

#include "platform/physics.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<TestThrow> TestThrow::instance;

void TestThrow::onCreate() {
    instance = this;
}

void TestThrow::onStart() {
    // Every body of an innings scene falls at 20 units/s².
    runtime().physics().setGravity(platform::Vec3(0, -20, 0));
}

platform::Vec3 TestThrow::CalculateThrowSpeed(platform::Vec3 start, platform::Vec3 target,
                                              float duration) const {
    const platform::Vec3 offset = target - start;
    const platform::Vec3 horizontal(offset.x, 0, offset.z);
    const float reach = glm::length(horizontal);
    const float gravity = glm::length(runtime().physics().gravity());
    if (duration <= 0) {
        return platform::Vec3(0.0f);
    }
    const platform::Vec3 across = reach > 0 ? horizontal / reach * (reach / duration) : platform::Vec3(0.0f);
    const float up = offset.y / duration + 0.4f * gravity * duration;
    return platform::Vec3(across.x, up, across.z);
}

void TestThrow::Res() {
    Hasbeenhit = false;
}

}  // namespace game
