#pragma once
// The desktop game's own ads: no network, drawn as widgets in the game's style.
// The banner is a strip that turns from one message to the next; the
// interstitial is a full-screen card with a close button that works at once,
// and it closes itself after a few seconds. What they say is the game's
// (`content`); this only draws it. Both lie on the ad layer, above the
// scene's widgets; the banner takes no pointer input (a press there reaches
// whatever lies under it), the interstitial takes all of it while it shows.
//
// They "load" at once: there is nothing to fetch.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads.h"

namespace platform {

class Runtime;

// One house ad's words and picture.
struct HouseAdContent {
    std::string title;    // the card's heading
    std::string heading;  // the banner's short heading
    std::string line;     // the banner's text, and the card's first line
    std::string where;    // the card's second line
    std::string picture;  // a picture's name
};

class HouseAds : public AdService {
  public:
    explicit HouseAds(Runtime& runtime);
    ~HouseAds() override;

    void initialise(std::function<void()> onInitialised) override;
    std::shared_ptr<BannerAd> makeBanner(const std::string& unitId, BannerSize size,
                                         AdPosition position) override;
    std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& unitId) override;
    bool fullScreenAdShowing() const override;

    // What the ads show as they turn to their `turn`-th message (banners and cards count
    // apart); the game gives it before it asks for an ad. Without it they show only their frame.
    void setContent(std::function<HouseAdContent(int turn)> content);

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
