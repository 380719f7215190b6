#pragma once
// Ad placement at the scene changes: a banner on the quick-match screen and on
// the break before the player bowls, an interstitial on the result screens.
// Sits on the one ad object that survives scene loads (made with the main menu).
#include <memory>
#include <string>

#include "ads/interstitial_placement.h"

namespace game {

class Admanager : public InterstitialPlacement {
  public:
    // The one live copy; a later one removes its object.
    static platform::InstanceSlot<Admanager> instance;

    std::shared_ptr<platform::BannerAd> bannerView;
    // A banner was asked for on the scene just loaded and survives the next load.
    bool bads = false;

    void onCreate() override;
    void onStart() override;
    void onSceneLoaded(const std::string& sceneName) override;

    void RequestBanner();
    void Adclear();
    // For the banner's loaded notification; not attached (see the note in the source).
    void HandleAdLoaded();

  private:
    bool bannerHidden_ = false;
};

}  // namespace game
