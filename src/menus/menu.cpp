/*
 * Each button that starts play first records in Forwarder whether a tournament is meant, then
 * loads the scene where the choices are made.
 */
#include "menus/menu.h"

#include "ads/house_ad_catalogue.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "menus/forwarder.h"
#include "platform/runtime.h"

namespace game {

void menu::onSceneLoaded(const std::string& sceneName) {
    if (sceneName == "mainmenu") {
        score::scorevalue = 0;
        Aiscore::scorevalue = 0;
        Scorecard::NewMatch();
    }
}

void menu::Play() {
    // Forwarder survives scene loads, so a Cup left true by a tournament would carry over into the
    // quick match.
    if (Forwarder::instance) {
        Forwarder::instance->Cup = false;
    }
    runtime().loadScene("TEAMSELECT");
}

void menu::Champion() {
    if (Forwarder::instance) {
        Forwarder::instance->Cup = true;
    }
    runtime().loadScene("Selectcupteam");
}

void menu::Tut() {
    noteTutorialOpened();
    runtime().loadScene("Tutorial");
}

void menu::doExitGame() {
    runtime().quit();
}

}  // namespace game
