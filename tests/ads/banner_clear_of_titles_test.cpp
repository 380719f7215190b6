// The banner across the top never covers what a screen says or offers, at every aspect from
// 4:3 to 21:9.
#include <gtest/gtest.h>

#include <string>

#include "match/match_state.h"
#include "platform/harness.h"
#include "platform/house_ads.h"
#include "platform/widgets.h"
#include "scenes/registry.h"

namespace {

// Works out the strip's lower edge from the banner height and compares every text, button and
// panel with it, so no real banner has to be up.
TEST(BannerClearOfTitles, NoTextOrControlOfABannerScreenLiesUnderTheBanner) {
    // The aspects in order are 4:3, 16:9, 20:9 and 21:9 (1680 / 720 = 2.33).
    const platform::Vec2 screens[] = {{1280, 960}, {1280, 720}, {1600, 720}, {1680, 720}};
    // The screens a banner can be up on.
    const char* scenes[] = {"mainmenu", "TEAMSELECT", "Selectcupteam", "schedule", "TOSS",
                            "Tobat",    "Toball",     "win",           "loss",     "Tutorial"};
    for (const platform::Vec2 screen : screens) {
        for (const char* scene : scenes) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                         std::to_string(static_cast<int>(screen.y)));
            // Match state lives outside the harness, so a new harness alone would still see what
            // the previous scene left.
            game::resetMatchState();
            platform::Harness harness{3};
            scenes::registerAll(harness.runtime());
            // Set before the load so that the scene is built at this size from the start.
            harness.runtime().setScreenSize(screen);
            harness.load(scene);
            // Widget coordinates grow upwards from the bottom of the screen, so the banner fills
            // the highest kBannerHeight units and everything else must end below this line.
            const float bannerBottom = screen.y - platform::HouseAds::kBannerHeight;
            for (platform::GameObject* object : harness.runtime().objects()) {
                // Hidden objects draw nothing, so they may lie anywhere.
                if (!object->activeInHierarchy()) {
                    continue;
                }
                for (platform::Widget* widget : object->getComponents<platform::Widget>()) {
                    // Text, controls and the screens' panels (the backdrop may run on behind it).
                    const bool saysOrOffers = dynamic_cast<platform::Label*>(widget) != nullptr ||
                                              dynamic_cast<platform::Button*>(widget) != nullptr ||
                                              object->name().find("Panel") != std::string::npos;
                    // Widgets on the ad layer or above are left out, since the banner's own parts
                    // are drawn there and would fail the check.
                    if (!saysOrOffers || widget->layer >= platform::kAdWidgetLayer) {
                        continue;
                    }
                    const platform::Rect placed = widget->screenRect();
                    // y + height is the widget's top edge; half a unit of slack absorbs rounding
                    // in the layout.
                    EXPECT_LE(placed.y + placed.height, bannerBottom + 0.5f) << object->name();
                }
            }
        }
    }
    // Leaves nothing behind for a later test in the same process.
    game::resetMatchState();
}

}  // namespace
