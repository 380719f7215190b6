/*
 * Moves its own transform towards a raised view while `yes` is set, and passes the picture to Cam
 * once when the watched object leaves the frame. onStart records the rest pose that ResetCamera
 * restores, so it must run first; `cont` is the latch that onFrame closes and ResetCamera reopens.
 */
#include "presentation/cambal.h"

#include "platform/runtime.h"
#include "presentation/cam.h"

namespace game {

platform::InstanceSlot<Cambal> Cambal::instance;

namespace {
// On the edge of the view counts as in view; behind the camera does not.
bool inView(platform::Vec3 viewport, float margin) {
    return viewport.z > 0 && viewport.x >= margin && viewport.x <= 1 - margin && viewport.y >= margin &&
           viewport.y <= 1 - margin;
}
}  // namespace

void Cambal::onStart() {
    instance = this;
    Came = runtime().mainCamera();
    startPosition = transform().position();
    start = transform().rotation();
}

void Cambal::onFrame() {
    // With no marginApplies set, viewMargin holds throughout; a margin of 0.1 accepts viewport x
    // and y from 0.1 to 0.9.
    if (Came && bant &&
        !inView(Came->worldToViewportPoint(bant->position()),
                !marginApplies || marginApplies() ? viewMargin : 0.0f) &&
        cont == 0) {
        if (Cam::instance) {
            Cam::instance->Notse();
        }
        cont = 1;
    }
    if (all) {
        distance = glm::distance(transform().position(), all->position());
    }
    if (!yes) {
        return;
    }
    interpolationValue += kGlideRate * time().deltaTime();
    zoomedViewPosition = kZoomedView;
    transform().setPosition(platform::lerp(startPosition, zoomedViewPosition, interpolationValue));
}

void Cambal::ResetCamera() {
    yes = false;
    if (Cam::instance) {
        Cam::instance->See();
    }
    interpolationValue = 0;
    transform().setRotation(start);
    cont = 0;
    transform().setPosition(startPosition);
}

}  // namespace game
