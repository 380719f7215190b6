/*
 * Holds a full-screen ad back after a match: GameOverOnceSeen starts a wait, and onFrame or a
 * scene change ends it through showWaiting, which leaves the checks to GameOver.
 */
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

void InterstitialPlacement::GameOverOnceSeen() {
    waiting_ = true;
    // A repeated call during a wait starts the count afresh.
    waitingSince_ = runtime().time().unscaledTime();
}

void InterstitialPlacement::showWaiting() {
    if (waiting_) {
        // Cleared whether or not an ad shows, so one not loaded by now is skipped, not retried
        // each frame.
        waiting_ = false;
        GameOver();
    }
}

void InterstitialPlacement::onFrame() {
    if (!waiting_) {
        return;
    }
    // Real time: the screens after a match do not stop the clock, but nothing here should wait on it.
    const bool seen = runtime().time().unscaledTime() - waitingSince_ >= kSeenSeconds;
    // A wait begun at 10.0 ends on the first frame at or after 13.0, sooner on a press.
    if (seen || runtime().input().pointerPressed()) {
        showWaiting();
    }
}

void InterstitialPlacement::initialiseService() {
    runtime().ads().initialise([] {});
}

}  // namespace game
