#include "ads/ad_placement.h"

#include "ads/admanager.h"
#include "ads/fulladman.h"

namespace game {

void addAdPlacement(platform::Runtime& runtime) {
    platform::GameObject& object = runtime.createObject("AdPlacement");
    object.addComponent<Admanager>();
    object.addComponent<Fulladman>();
}

}  // namespace game
