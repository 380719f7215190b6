/*
 * One share of standing spectators is kept here and handed alike to each crowd every frame. A
 * clock, restarted while a banner is in view, decides whether that share climbs or falls.
 */
#include "presentation/crowd_cheer.h"

#include <algorithm>

#include "platform/runtime.h"

namespace game {

void CrowdCheer::onStart() {
    if (moments.empty()) {
        for (const char* name : {"FourBanner", "SixBanner", "WicketBanner"}) {
            if (platform::GameObject* banner = runtime().findIncludingInactive(name)) {
                moments.push_back(banner);
            }
        }
    }
}

void CrowdCheer::onFrame() {
    const float dt = runtime().time().deltaTime();
    const bool moment = std::any_of(moments.begin(), moments.end(), [](const platform::GameObject* banner) {
        return banner && !banner->destroyed() && banner->activeInHierarchy();
    });
    sinceMoment_ = moment ? 0.0f : sinceMoment_ + dt;
    // With the default times, a frame of 0.1 s adds 0.2 on the way up but takes only about 0.083
    // on the way down.
    if (sinceMoment_ <= holdSeconds) {
        standing_ = std::min(1.0f, standing_ + dt / riseSeconds);
    } else {
        standing_ = std::max(0.0f, standing_ - dt / sitSeconds);
    }
    for (platform::Crowd* crowd : crowds) {
        crowd->standing = standing_;
    }
}

}  // namespace game
