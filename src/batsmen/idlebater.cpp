/*
 * Moves the non-striker between the creases while a run is on. `RunTo` picks the crease and raises
 * `ran`; `onFrame` then moves him a step at a time until he is level with it, and `Stop` lowers
 * the flag. `Reset` returns him to `defaultPosition`, which `SwitchSide` keeps up to date.
 */
#include "batsmen/idlebater.h"

#include <cmath>

#include "batsmen/batsmanmove.h"
#include "platform/time.h"

namespace game {

platform::InstanceSlot<Idlebater> Idlebater::instance;

void Idlebater::onStart() {
    instance = this;
    startpo = transform().position();
    defaultPosition = startpo;
    idlebat = gameObject().getComponent<platform::Animator>();
}

void Idlebater::RunTo(int end, int run) {
    // Without a crease set for that end `ran` stays false, so he stands still and `Remaining`
    // gives 0.
    target_ = end == kStrikersEnd ? crease : creas;
    ran = target_ != nullptr;
    cont = run;
}

void Idlebater::Stop() {
    ran = false;
    if (idlebat) {
        idlebat->setBool("ru", false);
    }
}

float Idlebater::Remaining() const {
    return ran && target_ ? std::abs(target_->position().z - transform().position().z) : 0.0f;
}

void Idlebater::onFrame() {
    if (!ran || !target_) {
        return;
    }
    // Facing +z towards the striker's end, half a turn towards the bowler's.
    transform().setRotation(platform::quatFromEuler(platform::Vec3(0, target_ == crease ? 0.0f : 180.0f, 0)));
    if (idlebat) {
        idlebat->setBool("ru", true);
    }
    const platform::Vec3 position = transform().position();
    // Only z comes from the crease: he keeps his own x and height, and so runs straight along the
    // pitch.
    const platform::Vec3 goal(position.x, position.y, target_->position().z);
    transform().setPosition(
        platform::moveTowards(position, goal, Batsmanmove::kRunSpeed * time().deltaTime()));
    if (transform().position().z == target_->position().z) {
        Stop();
    }
}

void Idlebater::Reset() {
    transform().setRotation(platform::Quat(1, 0, 0, 0));
    if (idlebat) {
        idlebat->setBool("ru", false);
    }
    cont = 0;
    ran = false;
    target_ = nullptr;
    transform().setPosition(defaultPosition);
}

void Idlebater::SwitchSide() {
    const platform::Vec3 position = transform().position();
    // The mirrored spot must also become the default, or the next `Reset` would put him back on
    // the old side.
    transform().setPosition(platform::Vec3(-position.x, position.y, position.z));
    defaultPosition = transform().position();
    startpo = defaultPosition;
}

}  // namespace game
