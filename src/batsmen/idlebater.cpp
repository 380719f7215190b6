#include "batsmen/idlebater.h"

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

void Idlebater::runTowards(const platform::Transform* target, float yaw) {
    transform().setRotation(platform::quatFromEuler(platform::Vec3(0, yaw, 0)));
    if (idlebat) {
        idlebat->setBool("ru", true);
    }
    if (!target) {
        return;
    }
    const platform::Vec3 position = transform().position();
    const platform::Vec3 goal(position.x, position.y, target->position().z);
    transform().setPosition(
        platform::moveTowards(position, goal, Batsmanmove::kRunSpeed * time().deltaTime()));
    if (transform().position().z == target->position().z && idlebat) {
        idlebat->setBool("ru", false);
    }
}

void Idlebater::onFrame() {
    if (!ran) {
        return;
    }
    if (cont == 1) {
        runTowards(crease, 0);
    } else if (cont == 2) {
        runTowards(creas, 180);
    }
}

void Idlebater::Run() {
    ran = true;
    cont += 1;
}

void Idlebater::Reset() {
    transform().setRotation(platform::Quat(1, 0, 0, 0));
    if (idlebat) {
        idlebat->setBool("ru", false);
    }
    cont = 0;
    ran = false;
    transform().setPosition(defaultPosition);
}

void Idlebater::SwitchSide() {
    const platform::Vec3 position = transform().position();
    transform().setPosition(platform::Vec3(-position.x, position.y, position.z));
    defaultPosition = transform().position();
    startpo = defaultPosition;
}

}  // namespace game
