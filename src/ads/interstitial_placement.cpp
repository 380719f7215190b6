#include "ads/interstitial_placement.h"

#include "platform/runtime.h"

namespace game {

void InterstitialPlacement::RequestInterstitial() {
    platform::AdService& ads = runtime().ads();
    interstitial = ads.makeInterstitial(ads.units.interstitial);
    interstitial->load(platform::AdRequest{});
}

void InterstitialPlacement::GameOver() {
    platform::AdService& ads = runtime().ads();
    if (interstitial && interstitial->isLoaded() && !ads.fullScreenAdShowing()) {
        interstitial->show();
    }
}

void InterstitialPlacement::initialiseService() {
    runtime().ads().initialise([] {});
}

}  // namespace game
