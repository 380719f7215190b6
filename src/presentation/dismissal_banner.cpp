#include "presentation/dismissal_banner.h"

#include "batting/delivered_ball.h"

namespace game {

const char* DismissalBanner::pictureFor(bool stumpsBroken, bool keeperHolds) {
    if (stumpsBroken) {
        return "banner-bowled";
    }
    return keeperHolds ? "banner-caught-behind" : "banner-caught";
}

void DismissalBanner::onFrame() {
    if (!banner) {
        return;
    }
    if (!banner->gameObject().activeInHierarchy()) {
        named_ = false;
        return;
    }
    if (named_) {
        return;
    }
    named_ = true;
    const bool stumps = deliveredBall && deliveredBall->stupo;
    const bool keeper = keeperHasBall && keeperHasBall();
    banner->picture = pictureFor(stumps, keeper);
}

}  // namespace game
