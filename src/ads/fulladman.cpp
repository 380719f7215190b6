#include "ads/fulladman.h"

#include "ads/ad_placement.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<Fulladman> Fulladman::instance;

void Fulladman::onCreate() {
    ads_detail::keepFirstCopy(*this);
}

void Fulladman::onStart() {
    runtime().ads().initialise([] {});
    RequestInterstitial();
}

void Fulladman::onSceneLoaded(const std::string& sceneName) {
    if (sceneName == "loss" || sceneName == "Tobat") {
        GameOver();
    }
}

void Fulladman::RequestInterstitial() {
    interstitial = ads_detail::requestInterstitial(runtime().ads());
}

void Fulladman::GameOver() {
    ads_detail::showIfLoaded(runtime().ads(), interstitial);
}

}  // namespace game
