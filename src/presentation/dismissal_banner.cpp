#include "presentation/dismissal_banner.h"

namespace game {

const char* DismissalBanner::pictureFor(Dismissal how) {
    switch (how) {
        case Dismissal::Bowled:
            return "banner-bowled";
        case Dismissal::CaughtBehind:
            return "banner-caught-behind";
        case Dismissal::RunOut:
            return "banner-run-out";
        case Dismissal::Lbw:
            return "banner-lbw";
        case Dismissal::Stumped:
            return "banner-stumped";
        case Dismissal::Caught:
            return "banner-caught";
        case Dismissal::None:
            break;
    }
    return "banner-out";
}

void DismissalBanner::onFrame() {
    if (!banner) {
        return;
    }
    if (!banner->gameObject().activeInHierarchy()) {
        named_ = false;
        return;
    }
    const Wicketnoball* desk = Wicketnoball::instance.get();
    if (named_ || !desk || !desk->wicket) {
        return;
    }
    named_ = true;
    banner->picture = pictureFor(desk->how);
}

}  // namespace game
