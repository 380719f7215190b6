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

  protected:
    // Starts the service; nothing waits for it to be ready.
    void initialiseService();
};

}  // namespace game
