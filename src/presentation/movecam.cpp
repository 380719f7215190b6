#include "presentation/movecam.h"

#include "platform/random.h"

namespace game {

platform::InstanceSlot<Movecam> Movecam::instance;

void Movecam::onStart() {
    instance = this;
    startPosition = transform().position();
    cams = gameObject().getComponent<platform::Camera>();
    startY = transform().position().y;
    Strz = transform().position().z;
}

void Movecam::Resercam() {
    post = platform::random().integer(0, 2) == 1 ? 17.0f : -17.0f;
    transform().setPosition(platform::Vec3(post, startY, Strz));
    startPosition = transform().position();
    zout = false;
    if (cams) {
        cams->fieldOfView = 60;
    }
}

}  // namespace game
