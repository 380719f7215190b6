#include "presentation/cambal.h"

#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<Cambal> Cambal::instance;

void Cambal::onStart() {
    instance = this;
    Came = runtime().mainCamera();
    startPosition = transform().position();
    start = transform().rotation();
}

void Cambal::ResetCamera() {
    yes = false;
    interpolationValue = 0;
    transform().setRotation(start);
    cont = 0;
    transform().setPosition(startPosition);
}

}  // namespace game
