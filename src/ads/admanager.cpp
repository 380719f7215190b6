#include "ads/admanager.h"

#include "ads/ad_placement.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<Admanager> Admanager::instance;

namespace {

bool isInningsScene(const std::string& name) {
    return name == "batting" || name == "balling";
}

}  // namespace

void Admanager::onCreate() {
    keepFirstCopy(*this);
}

void Admanager::onStart() {
    // Nothing is asked for here; the scene changes ask.
    initialiseService();
}

void Admanager::onSceneLoaded(const std::string& sceneName) {
    showWaiting();
    if (sceneName == "Toball") {
        bads = true;
        RequestBanner();
    }
    if (sceneName == "TEAMSELECT" && !bads) {
        RequestBanner();
        bads = true;
    }
    if (sceneName == "loss" || sceneName == "win") {
        GameOverOnceSeen();
    }
    if (sceneName == "TOSS") {
        if (!bads) {
            Adclear();
        }
        bads = false;
        RequestInterstitial();
    }
    if (isInningsScene(sceneName)) {
        if (!bads) {
            Adclear();
        }
        bads = false;
    }
    // A banner that lives on into an innings stays off the screen there: the
    // HUD is at the top and every press belongs to the game while it is played.
    if (bannerView && isInningsScene(sceneName) != bannerHidden_) {
        bannerHidden_ = !bannerHidden_;
        if (bannerHidden_) {
            bannerView->hide();
        } else {
            bannerView->show();
        }
    }
}

void Admanager::RequestBanner() {
    platform::AdService& ads = runtime().ads();
    // The banner being replaced goes first; dropped unseen, it would stay on screen for good.
    Adclear();
    bannerView = ads.makeBanner(ads.units.banner, platform::BannerSize::Smart, platform::AdPosition::Top);
    bannerHidden_ = false;
    bannerView->load(platform::AdRequest{});
}

void Admanager::Adclear() {
    if (bannerView) {
        bannerView->destroy();
        bannerView.reset();
    }
}

// Attached to the banner, this would clear `bads` as soon as the banner loads,
// and the banner asked for on "TEAMSELECT" would then go at "TOSS" instead of
// showing on the toss screen; the placement keeps it unattached.
void Admanager::HandleAdLoaded() {
    if (bads) {
        platform::debugLog().write("HandleAdLoaded event received");
        if (bannerView) {
            bannerView->show();
        }
        bads = false;
    }
}

}  // namespace game
