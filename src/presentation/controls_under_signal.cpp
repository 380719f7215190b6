/*
 * Each frame under a signal or the banner, switches off the listed controls that are active and
 * remembers them; the first clear frame switches those back on, unless the reset count has moved.
 */
#include "presentation/controls_under_signal.h"

#include <algorithm>

#include "match/delivery_reset.h"

namespace game {

bool ControlsUnderSignal::covered() const {
    return judgeIsSettling(innings) || (banner && banner->activeInHierarchy());
}

void ControlsUnderSignal::onFrame() {
    if (covered()) {
        // The count is retaken until something is hidden, then kept, so a later reset shows as a
        // difference.
        if (hidden_.empty()) {
            resetsWhenHidden_ = resetsSoFar(innings);
        }
        for (platform::GameObject* control : controls) {
            if (control && control->activeSelf()) {
                control->setActive(false);
                if (std::find(hidden_.begin(), hidden_.end(), control) == hidden_.end()) {
                    hidden_.push_back(control);
                }
            }
        }
        return;
    }
    if (resetsSoFar(innings) == resetsWhenHidden_) {
        for (platform::GameObject* control : hidden_) {
            control->setActive(true);
        }
    }
    hidden_.clear();
}

}  // namespace game
