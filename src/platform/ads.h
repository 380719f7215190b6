#pragma once
// The advertising service as the game uses it: initialisation, banners and
// full-screen interstitials made from ad unit ids. Nothing in the game waits for
// it or reacts to its failures: an ad that has not loaded is simply not shown.
//
// The runtime always has one (Runtime::ads()); until the program installs
// another it is NoAds, which never loads anything, so headless runs, tests and
// the autoplay bot never meet an ad.
#include <functional>
#include <memory>
#include <string>

namespace platform {

// An ad request: built empty, no targeting.
struct AdRequest {};

enum class BannerSize {
    Smart,  // as wide as the screen, the service's own height
};

enum class AdPosition { Top, Bottom };

// Widgets of ads lie above every scene widget, whatever their creation order.
inline constexpr int kAdWidgetLayer = 100;

class BannerAd {
  public:
    virtual ~BannerAd() = default;
    // A loaded banner is on screen (unless hidden) until it is destroyed.
    virtual void load(const AdRequest& request) = 0;
    virtual void destroy() = 0;
    // Takes it off the screen and puts it back; it stays loaded meanwhile.
    virtual void hide() = 0;
    virtual void show() = 0;
    virtual bool isLoaded() const = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows it if it has loaded; an interstitial is shown once, then it is spent.
    virtual void show() = 0;
};

// The ad unit ids the game asks with (one for banners, one for interstitials).
struct AdUnitIds {
    std::string banner;
    std::string interstitial;
};

class AdService {
  public:
    virtual ~AdService() = default;
    // `onInitialised` is called once the service is ready (possibly at once).
    virtual void initialise(std::function<void()> onInitialised) = 0;
    virtual std::shared_ptr<BannerAd> makeBanner(const std::string& unitId, BannerSize size,
                                                 AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& unitId) = 0;
    // A full-screen ad is on screen now.
    virtual bool fullScreenAdShowing() const = 0;

    // The ids this run asks with (settings; see ad_settings.h).
    AdUnitIds units;
};

// The service of runs with no ads: it makes banners and interstitials that never load.
class NoAds : public AdService {
  public:
    void initialise(std::function<void()> onInitialised) override;
    std::shared_ptr<BannerAd> makeBanner(const std::string& unitId, BannerSize size,
                                         AdPosition position) override;
    std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& unitId) override;
    bool fullScreenAdShowing() const override { return false; }
};

}  // namespace platform
