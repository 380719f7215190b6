#include "menus/pausescrip.h"

#include "menus/forwarder.h"
#include "platform/runtime.h"

namespace game {

void Pausescrip::onFrame() {
    // Escape pauses, and resumes a paused game, as the pause and Resume buttons do.
    const bool escape = runtime().input().keyHeld("escape");
    if (escape && !escapeWasHeld_) {
        if (pan && pan->activeSelf()) {
            Resume();
        } else {
            Paused();
        }
    }
    escapeWasHeld_ = escape;
}

void Pausescrip::Paused() {
    runtime().time().setTimeScale(0);
    if (pan) {
        pan->setActive(true);
    }
}

void Pausescrip::Resume() {
    runtime().time().setTimeScale(1);
    if (pan) {
        pan->setActive(false);
    }
}

void Pausescrip::menu() {
    runtime().time().setTimeScale(1);
    // Walking out of a tournament match loses it, as the panel says.
    if (Forwarder::instance) {
        Forwarder::instance->AbandonMatch();
    }
    runtime().loadScene("mainmenu");
}

}  // namespace game
