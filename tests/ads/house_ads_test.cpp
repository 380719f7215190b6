// The desktop game's own ads, driven through the runtime with real pointer
// presses: where they sit, what they let through, how the full-screen card goes.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "ads/house_ad_catalogue.h"
#include "platform/harness.h"
#include "platform/house_ads.h"
#include "platform/widgets.h"
#include "render/canvas.h"

namespace {

using platform::Rect;
using platform::Vec2;

// A screen with a button where the banner goes and one in the middle; each
// load makes its buttons again, after whatever ad is already up.
struct HouseAdsTest : ::testing::Test {
    platform::Harness harness{5};
    platform::HouseAds* ads = nullptr;
    int topPresses = 0;
    int middlePresses = 0;

    void SetUp() override {
        auto service = std::make_unique<platform::HouseAds>(harness.runtime());
        ads = service.get();
        harness.runtime().setAdService(std::move(service));
        for (const char* name : {"first", "second"}) {
            harness.runtime().registerScene(name, [this](platform::Runtime& runtime) {
                runtime.createObject("Top").addComponent<platform::Button>(Rect{500, 660, 280, 50}, "Top",
                                                                           [this] { ++topPresses; });
                runtime.createObject("Middle").addComponent<platform::Button>(
                    Rect{540, 320, 200, 80}, "Middle", [this] { ++middlePresses; });
            });
        }
        harness.load("first");
    }

    platform::GameObject* find(const char* name) { return harness.runtime().find(name); }
    bool tap(Vec2 where) {
        const long before = harness.runtime().clicksHandled();
        harness.pointerDown(where);
        harness.pointerUp(where);
        return harness.runtime().clicksHandled() > before;
    }
};

TEST_F(HouseAdsTest, BannerSitsOnTopOfTheScreenOverLaterScenesAndTakesNoPress) {
    auto banner = ads->makeBanner("unit", platform::BannerSize::Smart, platform::AdPosition::Top);
    EXPECT_FALSE(banner->isLoaded());
    EXPECT_EQ(find("HouseBanner"), nullptr) << "nothing shows before it loads";
    banner->load(platform::AdRequest{});
    harness.load("second");  // the scene's widgets are made after the banner
    ASSERT_TRUE(banner->isLoaded());
    platform::GameObject* strip = find("HouseBanner");
    ASSERT_NE(strip, nullptr) << "it survives the load";
    const auto widgets = strip->getComponents<platform::Widget>();
    ASSERT_FALSE(widgets.empty());
    for (const platform::Widget* widget : widgets) {
        EXPECT_EQ(widget->layer, platform::kAdWidgetLayer);
        EXPECT_GE(widget->rect.y, 720 - platform::HouseAds::kBannerHeight - 0.01f);
        EXPECT_FALSE(widget->receivesPointer());
    }
    EXPECT_FLOAT_EQ(widgets.front()->rect.width, 1280);
    // A press on the strip reaches the game's button under it.
    EXPECT_TRUE(tap(Vec2(640, 695)));
    EXPECT_EQ(topPresses, 1);
    // A wider screen (another aspect ratio) gets a wider strip at the next frame.
    harness.runtime().setScreenSize(Vec2(1600, 720));
    harness.step();
    EXPECT_FLOAT_EQ(widgets.front()->rect.width, 1600);
    harness.runtime().setScreenSize(Vec2(1280, 720));

    banner->hide();
    EXPECT_EQ(find("HouseBanner"), nullptr);
    banner->show();
    EXPECT_NE(find("HouseBanner"), nullptr);
    banner->destroy();
    harness.step();
    EXPECT_EQ(harness.runtime().findIncludingInactive("HouseBanner"), nullptr);
    banner->load(platform::AdRequest{});
    harness.step();
    EXPECT_EQ(find("HouseBanner"), nullptr) << "a destroyed banner stays gone";
}

// Whether a label's words lie inside its box as the screen draws them: on one line, or,
// left-aligned, wrapped at spaces into the box's width with every line inside its height.
bool fitsItsBox(const render::Canvas& font, const platform::Label& label, const Rect& box) {
    const auto width = [&](const std::string& words) {
        return font.textWidth(label.fontSize, words) * 1.01f;
    };
    if (label.align != platform::TextAlign::Left) {
        return width(label.text) <= box.width;
    }
    std::istringstream words(label.text);
    std::string word, line;
    int lines = 0;
    while (words >> word) {
        if (!line.empty() && width(line + " " + word) <= box.width) {
            line += " " + word;
        } else {
            if (width(word) > box.width) {
                return false;
            }
            line = word;
            ++lines;
        }
    }
    return static_cast<float>(lines) * label.fontSize <= box.height + 0.5f;
}

// On a phone's wide screen with a notch at the side, the strip's words keep their order, each
// inside its own box in the game's font: the heading, then the line, then "AD", none in the notch.
TEST_F(HouseAdsTest, TheBannersWordsKeepApartOnAWideScreenWithANotch) {
    const render::Canvas font(1, 1, platform::Color{0, 0, 0, 1});
    for (const platform::HouseAdContent& ad :
         {game::houseAdFor(0), game::houseAdFor(1), game::houseAdFor(2)}) {
        ads->setContent([ad](int) { return ad; });
        auto banner = ads->makeBanner("unit", platform::BannerSize::Smart, platform::AdPosition::Top);
        banner->load(platform::AdRequest{});
        struct Screen {
            float width;
            platform::Insets insets;
        };
        // 20:9 plain, with a notch on the left, with the smallest phone's notch and corners; 4:3.
        for (const auto& [width, insets] : {Screen{1558, {}}, Screen{1558, {81, 0, 0, 0}},
                                            Screen{1558, {81.2f, 55.4f, 0, 38.8f}}, Screen{960, {}}}) {
            harness.runtime().setScreenSize(Vec2(width, 720));
            harness.runtime().setSafeInsets(insets);
            harness.step();
            platform::GameObject* strip = find("HouseBanner");
            ASSERT_NE(strip, nullptr);
            const auto labels = strip->getComponents<platform::Label>();
            ASSERT_EQ(labels.size(), 3u);  // the heading, the line, "AD"
            SCOPED_TRACE(ad.heading + " on " + std::to_string(width) + ", notch left " +
                         std::to_string(insets.left) + ", right " + std::to_string(insets.right));
            float reached = insets.left;
            for (const platform::Label* label : labels) {
                const Rect box = label->screenRect();
                EXPECT_GE(box.x, reached) << label->text;
                EXPECT_TRUE(fitsItsBox(font, *label, box)) << label->text;
                reached = box.x + box.width;
            }
            EXPECT_LE(reached, width - insets.right);
        }
        banner->destroy();
        harness.step();
    }
    harness.runtime().setSafeInsets({});
    harness.runtime().setScreenSize(Vec2(1280, 720));
}

TEST_F(HouseAdsTest, InterstitialCoversEverythingUntilClosedAndShowsOnce) {
    auto card = ads->makeInterstitial("unit");
    card->show();
    harness.step();
    EXPECT_FALSE(ads->fullScreenAdShowing()) << "not loaded, not shown";

    card->load(platform::AdRequest{});
    ASSERT_TRUE(card->isLoaded());
    card->show();
    harness.load("second");
    ASSERT_TRUE(ads->fullScreenAdShowing());
    EXPECT_FALSE(card->isLoaded()) << "spent";
    EXPECT_FALSE(tap(Vec2(640, 360)));
    EXPECT_FALSE(tap(Vec2(640, 695)));
    EXPECT_EQ(middlePresses + topPresses, 0) << "the scene under it gets no press";
    // It keeps to the screen as the screen changes.
    harness.runtime().setScreenSize(Vec2(1600, 720));
    harness.step();
    const platform::Widget* corner = harness.runtime().widgetAt(Vec2(1590, 10));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->gameObject().name(), "HouseInterstitial");
    harness.runtime().setScreenSize(Vec2(1280, 720));
    harness.step();

    // A second one waits its turn rather than stacking on the first.
    auto other = ads->makeInterstitial("unit");
    other->load(platform::AdRequest{});
    other->show();
    harness.step();
    EXPECT_TRUE(other->isLoaded());
    EXPECT_EQ(harness.runtime().findComponents<platform::Button>().size(), 3u) << "one close button";

    // Closed at once by its button. A tap just after (the second of a double tap, on the
    // button beneath where Close was) is still the card's; a moment later the screen's.
    EXPECT_TRUE(harness.pressButton("HouseInterstitial"));
    harness.step();
    EXPECT_FALSE(ads->fullScreenAdShowing());
    EXPECT_EQ(find("HouseInterstitial"), nullptr);
    EXPECT_FALSE(tap(Vec2(640, 360)));
    EXPECT_EQ(middlePresses, 0);
    harness.runFor(0.5f);
    EXPECT_TRUE(tap(Vec2(640, 360)));
    EXPECT_EQ(middlePresses, 1);

    card->load(platform::AdRequest{});
    card->show();
    harness.step();
    EXPECT_FALSE(ads->fullScreenAdShowing()) << "a shown interstitial is not shown again";
}

// A stalled frame (a slow phone) takes a double tap's second half late: the tap's own time,
// not the frame's, says it came just after Close.
TEST_F(HouseAdsTest, ATapJustAfterCloseIsTheCardsThoughTheFrameThatTakesItIsLate) {
    auto card = ads->makeInterstitial("unit");
    card->load(platform::AdRequest{});
    card->show();
    harness.step();
    ASSERT_TRUE(harness.pressButton("HouseInterstitial"));
    harness.setFrameSeconds(0.6f);
    platform::Input& input = harness.runtime().input();
    input.queuePointer(platform::PointerEvent{platform::PointerPhase::Down, Vec2(640, 360), 0, 0.5f});
    input.queuePointer(platform::PointerEvent{platform::PointerPhase::Up, Vec2(640, 360), 0, 0.45f});
    harness.step();
    EXPECT_EQ(middlePresses, 0);
    harness.setFrameSeconds(1.0f / 60.0f);
}

TEST_F(HouseAdsTest, InterstitialClosesItselfInRealTimeEvenWithTheClockStopped) {
    auto card = ads->makeInterstitial("unit");
    card->load(platform::AdRequest{});
    card->show();
    harness.runtime().time().setTimeScale(0);
    harness.runFor(platform::HouseAds::kInterstitialSeconds - 0.3f);
    EXPECT_TRUE(ads->fullScreenAdShowing());
    // A finger comes down on the card just as it goes: its tap is the card's, not the button's beneath.
    harness.pointerDown(Vec2(640, 360));
    harness.runFor(0.5f);
    harness.pointerUp(Vec2(640, 360));
    EXPECT_FALSE(ads->fullScreenAdShowing());
    EXPECT_EQ(find("HouseInterstitial"), nullptr);
    EXPECT_EQ(middlePresses, 0);
}

}  // namespace
