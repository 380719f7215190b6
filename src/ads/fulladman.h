#pragma once
// The second interstitial: asked for once, shown on the break before the player
// bats or on a lost match, whichever comes first.
#include <string>

#include "ads/interstitial_placement.h"

namespace game {

class Fulladman : public InterstitialPlacement {
  public:
    static platform::InstanceSlot<Fulladman> instance;

    void onCreate() override;
    void onStart() override;
    void onSceneLoaded(const std::string& sceneName) override;
};

}  // namespace game
