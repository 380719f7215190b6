#pragma once
// What both placement classes do with a full-screen ad: ask for one with the
// run's interstitial unit, and show it at a scene change if it has loaded.
#include <memory>

#include "platform/ads.h"
#include "platform/behaviour.h"

namespace game {

class InterstitialPlacement : public platform::Behaviour {
  public:
    std::shared_ptr<platform::InterstitialAd> interstitial;

    // Makes `interstitial` and loads it with an empty request.
    void RequestInterstitial();
    // Shows `interstitial` if it has loaded and no other full-screen ad is up:
    // two on top of each other would leave the player closing ads twice.
    void GameOver();
    // The same once the player has had the screen to himself: after kSeenSeconds of it, at
    // his first tap on it, or as he leaves it, whichever is first.
    void GameOverOnceSeen();

    // How long a result or break screen is the player's alone before a full-screen ad.
    static constexpr double kSeenSeconds = 3.0;

    void onFrame() override;

  protected:
    // Starts the service; nothing waits for it to be ready.
    void initialiseService();
    // A scene change: an ad still waiting for its turn takes it now.
    void showWaiting();

  private:
    bool waiting_ = false;
    double waitingSince_ = 0;
};

}  // namespace game
