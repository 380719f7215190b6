#include "presentation/movecam.h"

#include <algorithm>
#include <cmath>

#include "platform/math.h"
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
    // Zoomed in too far for where the ball is now: pull back at once, so a
    // lofted ball never leaves the picture and the fielder under it is seen.
    const float floor = narrowestView();
    if (cams->fieldOfView < floor) {
        cams->fieldOfView = floor;
    }
}

float Movecam::narrowestView() const {
    if (!ball || (minimumSpan <= 0 && spanPerHeight <= 0)) {
        return 0;
    }
    const platform::Vec3 target = ball->transform().position();
    const float distance = std::max(glm::length(target - transform().position()), 1.0f);
    const float span = minimumSpan + spanPerHeight * std::max(target.y, 0.0f);
    const float view = 2.0f * std::atan(span * 0.5f / distance) / platform::kRadiansPerDegree;
    return std::min(view, kWidest);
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
