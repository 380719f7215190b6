/*
 * Ad service for runs without ads: callers get real banner and interstitial objects whose loads do
 * nothing and which always report not loaded, so no null checks are needed.
 */
#include "platform/ads.h"

namespace platform {

namespace {

class EmptyBanner : public BannerAd {
  public:
    void load(const AdRequest&) override {}
    void destroy() override {}
    void hide() override {}
    void show() override {}
    bool isLoaded() const override { return false; }
};

class EmptyInterstitial : public InterstitialAd {
  public:
    void load(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};

}  // namespace

// The callback runs before this returns; an empty one is skipped.
void NoAds::initialise(std::function<void()> onInitialised) {
    if (onInitialised) {
        onInitialised();
    }
}

std::shared_ptr<BannerAd> NoAds::makeBanner(const std::string&, BannerSize, AdPosition) {
    return std::make_shared<EmptyBanner>();
}

std::shared_ptr<InterstitialAd> NoAds::makeInterstitial(const std::string&) {
    return std::make_shared<EmptyInterstitial>();
}

}  // namespace platform
