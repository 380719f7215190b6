/*
 * Requests one interstitial when its object starts; each scene load first runs showWaiting, and
 * loading "loss" or "Tobat" also calls GameOverOnceSeen.
 */
#include "ads/fulladman.h"

#include "ads/ad_placement.h"

namespace game {

platform::InstanceSlot<Fulladman> Fulladman::instance;

void Fulladman::onCreate() {
    keepFirstCopy(*this);
}

void Fulladman::onStart() {
    initialiseService();
    RequestInterstitial();
}

void Fulladman::onSceneLoaded(const std::string& sceneName) {
    showWaiting();
    if (sceneName == "loss" || sceneName == "Tobat") {
        GameOverOnceSeen();
    }
}

}  // namespace game
