#include "menus/back.h"

#include "menus/forwarder.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<Back> Back::instance;

void Back::onStart() {
    instance = this;
}

void Back::onSceneLoaded(const std::string& sceneName) {
    if (!Forwarder::instance) {
        return;
    }
    Forwarder& settings = *Forwarder::instance;
    // Only a tournament match's result is the tournament's: a quick match leaves a
    // pending tournament result as it was.
    if (settings.Cup) {
        settings.win = sceneName == "win";
        settings.loss = sceneName == "loss";
        settings.resultToCount = true;
    }
    // The tournament is won only by winning its final, not by a later win in the same run.
    if (woon && settings.Cup && settings.win && settings.final && settings.level == 7) {
        woon->setActive(true);
    }
}

void Back::Menu() {
    if (Forwarder::instance && Forwarder::instance->Cup) {
        runtime().loadScene("schedule");
    } else {
        runtime().loadScene("mainmenu");
    }
}

void Back::Maime() {
    // Going home does not leave the result behind: it is counted now, once.
    if (Forwarder::instance && Forwarder::instance->Cup) {
        Forwarder::instance->CountResult();
    }
    runtime().loadScene("mainmenu");
}

}  // namespace game
