#pragma once
// The second interstitial: asked for once, shown on the break before the player
// bats or on a lost match, whichever comes first.
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/behaviour.h"

namespace game {

class Fulladman : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Fulladman> instance;

    std::shared_ptr<platform::InterstitialAd> interstitial;

    void onCreate() override;
    void onStart() override;
    void onSceneLoaded(const std::string& sceneName) override;

    void RequestInterstitial();
    void GameOver();
};

}  // namespace game
