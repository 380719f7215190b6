/*
 * Rebuilds the label on each call from the current problems, one to a line, and hides the backing
 * when none remain.
 */
#include "menus/save_notice.h"

#include "menus/forwarder.h"
#include "menus/match_record.h"

namespace game {

void SaveNotice::onFrame() {
    if (!label) {
        return;
    }
    std::string text;
    if (Forwarder::instance) {
        const Forwarder& progress = *Forwarder::instance;
        if (withReadProblem && !progress.readProblem.empty()) {
            text = progress.readProblem + ".";
        }
        if (!progress.saveProblem.empty()) {
            text += (text.empty() ? "" : "\n") + progress.saveProblem;
        }
    }
    // Asked outside the Forwarder check, so a record problem shows even without an instance.
    if (!MatchRecord::problem().empty()) {
        text += (text.empty() ? "" : "\n") + MatchRecord::problem();
    }
    label->text = text;
    if (backing) {
        backing->setActive(!text.empty());
    }
}

}  // namespace game
