#pragma once
// The desktop game's own ads: no network, drawn as widgets in the game's style.
// The banner is a strip that promotes the tournament and the tutorial; the
// interstitial is a full-screen card with a close button that works at once,
// and it closes itself after a few seconds. Both lie on the ad layer, above the
// scene's widgets; the banner takes no pointer input (a press there reaches
// whatever lies under it), the interstitial takes all of it while it shows.
//
// They "load" at once: there is nothing to fetch.
#include <memory>

#include "platform/ads.h"

namespace platform {

class Runtime;

class HouseAds : public AdService {
  public:
    explicit HouseAds(Runtime& runtime);
    ~HouseAds() override;

    void initialise(std::function<void()> onInitialised) override;
    std::shared_ptr<BannerAd> makeBanner(const std::string& unitId, BannerSize size,
                                         AdPosition position) override;
    std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& unitId) override;
    bool fullScreenAdShowing() const override;

    // Long enough to read the card, short enough not to hold anyone up.
    static constexpr float kInterstitialSeconds = 5.0f;
    // The banner's height in logical units: slim enough to leave the screens'
    // titles under it readable (they sit just below y 672).
    static constexpr float kBannerHeight = 48.0f;
    // Each message of the banner shows this long before the next.
    static constexpr float kBannerMessageSeconds = 8.0f;

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
