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
    // Counted as the match was decided; a result screen reached any other way counts it here,
    // before its first frame, so leaving the screen by any means keeps it.
    if (settings.Cup && (sceneName == "win" || sceneName == "loss")) {
        settings.MatchDecided(sceneName == "win");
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
    runtime().loadScene("mainmenu");
}

}  // namespace game
