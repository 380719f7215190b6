#include "presentation/movecam.h"

#include "platform/random.h"
#include "platform/time.h"

namespace game {

platform::InstanceSlot<Movecam> Movecam::instance;

void Movecam::onStart() {
    instance = this;
    startPosition = transform().position();
    cams = gameObject().getComponent<platform::Camera>();
    startY = transform().position().y;
    Strz = transform().position().z;
}

void Movecam::onFrame() {
    if (ball) {
        platform::Vec3 look = ball->transform().position();
        if (look.y <= kLookHeight) {
            look.y = kLowLookHeight;
        }
        if (glm::length(look - transform().position()) > 1e-5f) {
            transform().lookAt(look);
        }
    }
    // The zoom steps once a frame, so a paused game would otherwise keep zooming.
    if (cams && cams->enabled && !stp && time().timeScale() > 0) {
        FollowBall();
    }
}

void Movecam::FollowBall() {
    if (!cams) {
        return;
    }
    const float view = cams->fieldOfView;
    if (!zout && view > kNarrowest) {
        cams->fieldOfView = view - kZoomStep;
    }
    if (zout && view < kWidest) {
        cams->fieldOfView = view + kZoomStep;
    }
}

void Movecam::Resercam() {
    post = platform::random().integer(0, 2) == 1 ? kSideX : -kSideX;
    transform().setPosition(platform::Vec3(post, startY, Strz));
    startPosition = transform().position();
    zout = false;
    if (cams) {
        cams->fieldOfView = kWidest;
    }
}

}  // namespace game
