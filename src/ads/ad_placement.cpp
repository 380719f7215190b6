#include "ads/ad_placement.h"

#include "ads/admanager.h"
#include "ads/fulladman.h"

namespace game {

void addAdPlacement(platform::Runtime& runtime) {
    platform::GameObject& object = runtime.createObject("AdPlacement");
    object.addComponent<Admanager>();
    object.addComponent<Fulladman>();
}

namespace ads_detail {

std::shared_ptr<platform::InterstitialAd> requestInterstitial(platform::AdService& ads) {
    auto made = ads.makeInterstitial(ads.units.interstitial);
    made->load(platform::AdRequest{});
    return made;
}

void showIfLoaded(platform::AdService& ads, const std::shared_ptr<platform::InterstitialAd>& interstitial) {
    if (interstitial && interstitial->isLoaded() && !ads.fullScreenAdShowing()) {
        interstitial->show();
    }
}

}  // namespace ads_detail

}  // namespace game
