// The chosen kits and the house ads as the renderer draws them: read back from
// the picture's pixels on SDL's offscreen driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "match/match_state.h"
#include "menus/forwarder.h"
#include "menus/selectmenu.h"
#include "platform/camera.h"
#include "platform/harness.h"
#include "platform/house_ads.h"
#include "platform/widgets.h"
#include "render/renderer.h"
#include "scenes/registry.h"
#include "support/offscreen_renderer.h"

namespace {

using platform::Rect;
using platform::Vec2;
using platform::Vec3;

// Checks what a player would see by reading the drawn frame back and counting pixels of a rough
// colour around a point. A test sets up a scene, calls `draw` to render one frame into `pixels_`,
// then samples it with `around`, which goes through `at`. Samples come from the latest draw, so a
// change on screen needs another one before it can be tested. Red, yellow and blue are told apart
// chiefly by the gaps between channels, which leaves room for shading.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

class PixelsTest : public testing_support::OffscreenRenderTest {
  protected:
    void SetUp() override {
        ASSERT_NE(renderer_, nullptr);
        game::resetMatchState();
        scenes::registerAll(harness_.runtime());
    }
    void TearDown() override {
        harness_.runtime().setFrameDrawer(nullptr);
        game::resetMatchState();
    }

    // Runs a frame with the renderer drawing it and reads it back.
    void draw() {
        // The drawer is attached for this one step only, so frames run by other steps and loads
        // are not drawn.
        harness_.runtime().setFrameDrawer(renderer_);
        harness_.step();
        harness_.runtime().setFrameDrawer(nullptr);
        pixels_ = renderer_->readPixels(width_, height_);
        // `at` uses logical units as pixel positions without scaling, which is right only at
        // exactly this size.
        ASSERT_EQ(width_, 1280);
        ASSERT_EQ(height_, 720);
    }
    // `logical` in screen units, origin bottom-left.
    Rgb at(Vec2 logical) const {
        const int x = std::clamp(static_cast<int>(logical.x), 0, width_ - 1);
        // Rows run from the top, so logical y 0 is row 719. Points off the picture are clamped to
        // its edge: y 720 would be row -1 and reads row 0.
        const int y = std::clamp(height_ - 1 - static_cast<int>(logical.y), 0, height_ - 1);
        const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
        return Rgb{p[0], p[1], p[2]};
    }
    template <class Test>
    int around(Vec2 centre, Test test, int half = 3) const {
        // Tests a square of side 2 * half + 1, so the default gives 49 samples and a half of 1
        // gives 9; the thresholds in the tests are out of those totals.
        int found = 0;
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx) {
                found += test(at(centre + Vec2(dx, dy))) ? 1 : 0;
            }
        }
        return found;
    }
    Vec2 chestOf(const char* figure) {
        platform::GameObject* object = harness_.runtime().find(figure);
        EXPECT_NE(object, nullptr) << figure;
        platform::GameObject* spine = object->transform().findDescendant("spine");
        // Aims a little up and forward from the spine joint in the joint's own axes, so the point
        // follows the pose.
        const Vec3 point = harness_.runtime().mainCamera()->worldToScreenPoint(
            spine->transform().transformPoint(Vec3(0, 0.3f, 0.1f)));
        EXPECT_GT(point.z, 0) << figure << " behind the camera";
        return Vec2(point.x, point.y);
    }

    platform::Harness harness_{3};
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

bool reddish(Rgb p) {
    return p.r > p.g + 60 && p.r > p.b + 60;
}
bool yellowish(Rgb p) {
    return p.r > 150 && p.g > 110 && p.b < p.g - 60;
}
bool bluish(Rgb p) {
    return p.b > p.r + 50 && p.b > p.g + 25;
}
bool dark(Rgb p) {
    return p.r + p.g + p.b < 120;
}

TEST_F(PixelsTest, BattingShowsThePlayersRedAndTheComputersYellow) {
    harness_.runtime().createObject("Forwarder").addComponent<game::Forwarder>();
    harness_.step();
    // The team numbers are static and outlive the test, so they are put back at the end. They are
    // set before the load so that the batting scene starts with them.
    const int savedTeam = game::Selectmenu::team, savedTeam2 = game::Selectmenu::team2;
    game::Selectmenu::team = 0;
    game::Selectmenu::team2 = 5;
    harness_.load("batting");
    draw();
    // The bowler runs in for the computer, the non-striker waits for the player.
    EXPECT_GE(around(chestOf("Bowler"), yellowish), 35);
    EXPECT_GE(around(chestOf("NonStriker"), reddish, 1), 7);
    EXPECT_EQ(around(chestOf("Bowler"), bluish), 0) << "not the colour the scene made him in";
    game::Selectmenu::team = savedTeam;
    game::Selectmenu::team2 = savedTeam2;
}

TEST_F(PixelsTest, HouseAdsAreDrawnOverWidgetsMadeAfterThem) {
    auto service = std::make_unique<platform::HouseAds>(harness_.runtime());
    // Taken before the move below, which hands the service to the runtime and leaves `service`
    // null.
    platform::HouseAds& ads = *service;
    harness_.runtime().setAdService(std::move(service));
    auto banner = ads.makeBanner("unit", platform::BannerSize::Smart, platform::AdPosition::Top);
    banner->load(platform::AdRequest{});
    harness_.runtime().registerScene("blue", [](platform::Runtime& runtime) {
        runtime.createObject("Under").addComponent<platform::Button>(Rect{0, 600, 1280, 120}, "");
        runtime.createObject("Middle").addComponent<platform::Button>(Rect{340, 200, 600, 300}, "");
    });
    harness_.load("blue");
    draw();
    // The banner's accent line along its lower edge, over the blue button made later.
    const float edge = 720 - platform::HouseAds::kBannerHeight + 1;
    EXPECT_GE(around(Vec2(200, edge), yellowish, 1), 6);
    EXPECT_EQ(around(Vec2(200, 690), bluish), 0) << "the strip covers the button";
    EXPECT_GE(around(Vec2(640, 350), bluish), 40);

    auto card = ads.makeInterstitial("unit");
    card->load(platform::AdRequest{});
    card->show();
    draw();
    EXPECT_GE(around(Vec2(200, 350), dark), 40) << "the backdrop dims the scene";
    EXPECT_EQ(around(Vec2(200, 690), yellowish), 0) << "and the banner";
}

}  // namespace
