/*
 * Copies a pending settings notice onto the label, leaving earlier words in place when there is
 * none.
 */
#include "menus/settings_notice.h"

#include "platform/settings.h"

namespace game {

void SettingsNotice::onFrame() {
    if (!label) {
        return;
    }
    const std::string notice = platform::Settings::current().takeNotice();
    if (notice.empty()) {
        return;
    }
    label->text = notice + ".";
    if (backing) {
        backing->setActive(true);
    }
}

}  // namespace game
