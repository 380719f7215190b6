#pragma once
// Helpers shared by the two placement classes.
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/behaviour.h"
#include "platform/runtime.h"

namespace game {

// The one ad object: `Admanager` and `Fulladman` together. A scene that is
// loaded before "TEAMSELECT" first loads (the main menu) makes it; when it is
// loaded again the copy removes itself.
void addAdPlacement(platform::Runtime& runtime);

namespace ads_detail {

// Keeps the first copy of a placement class alive through scene loads and
// removes any later copy's object, as the settings object does.
template <class T>
void keepFirstCopy(T& behaviour) {
    if (!T::instance) {
        behaviour.runtime().keepAcrossLoads(behaviour.gameObject());
        T::instance = &behaviour;
    } else if (!(T::instance == &behaviour)) {
        behaviour.runtime().destroy(behaviour.gameObject());
    }
}

// Makes and loads an interstitial of the run's interstitial unit.
std::shared_ptr<platform::InterstitialAd> requestInterstitial(platform::AdService& ads);

// Shows `interstitial` if it has loaded and no other full-screen ad is up:
// two on top of each other would leave the player closing ads twice.
void showIfLoaded(platform::AdService& ads, const std::shared_ptr<platform::InterstitialAd>& interstitial);

}  // namespace ads_detail

}  // namespace game
