/*
 * Records where each stump stands at creation, and ResetStumps puts it back there, unrotated and
 * at rest.
 */
#include "match/stumps_controller_script.h"

#include "platform/physics.h"

namespace game {

platform::InstanceSlot<StumpsControllerScript> StumpsControllerScript::instance;

void StumpsControllerScript::onCreate() {
    instance = this;
    defaultStumpPositions.clear();
    for (platform::GameObject* stump : stumps) {
        // A null stump still gets an entry, so index i means the same stump in both vectors.
        defaultStumpPositions.push_back(stump ? stump->transform().position() : platform::Vec3(0.0f));
    }
}

void StumpsControllerScript::ResetStumps() {
    for (std::size_t i = 0; i < stumps.size() && i < defaultStumpPositions.size(); ++i) {
        platform::GameObject* stump = stumps[i];
        if (!stump) {
            continue;
        }
        // A stump knocked over would otherwise carry its motion and spin into the restored
        // position.
        if (auto* body = stump->getComponent<platform::RigidBody>()) {
            body->setVelocity(platform::Vec3(0.0f));
            body->setAngularVelocity(platform::Vec3(0.0f));
            body->setUseGravity(false);
        }
        stump->transform().setPosition(defaultStumpPositions[i]);
        stump->transform().setRotation(platform::Quat(1, 0, 0, 0));
    }
}

}  // namespace game
