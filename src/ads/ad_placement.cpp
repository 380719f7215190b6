#include "ads/ad_placement.h"

#include "ads/admanager.h"
#include "ads/fulladman.h"
#include "ads/house_ad_catalogue.h"
#include "platform/house_ads.h"

namespace game {

void addAdPlacement(platform::Runtime& runtime) {
    // The game's own ads say what the game has to offer this player.
    if (auto* house = dynamic_cast<platform::HouseAds*>(&runtime.ads())) {
        house->setContent(houseAdFor);
    }
    platform::GameObject& object = runtime.createObject("AdPlacement");
    object.addComponent<Admanager>();
    object.addComponent<Fulladman>();
}

}  // namespace game
