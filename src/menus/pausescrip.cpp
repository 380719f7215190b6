#include "menus/pausescrip.h"

#include "menus/forwarder.h"
#include "platform/runtime.h"

namespace game {

void Pausescrip::onFrame() {
    // Escape pauses, and resumes a paused game, as the pause and Resume buttons do. A press,
    // not a held key: a tap let go before the frame saw it held still counts.
    if (runtime().input().keyPressed("escape")) {
        if (pan && pan->activeSelf()) {
            Resume();
        } else {
            Paused();
        }
    }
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
