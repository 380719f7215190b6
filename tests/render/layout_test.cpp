// The screen layout: the logical screen is 720 high and as wide as the display's
// aspect (4:3 to 21:9), widgets follow their anchors, and at 16:9 everything is
// where the scenes put it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/application.h"
#include "match/match_state.h"
#include "platform/harness.h"
#include "platform/widgets.h"
#include "render/screen.h"
#include "scenes/registry.h"

namespace {

using platform::Anchor;
using platform::Rect;
using platform::Vec2;
using render::ScreenArea;

TEST(ScreenAreaTest, FillsEveryLandscapeShapeFrom4To3To21To9WithoutBars) {
    struct Case {
        float width, height;
        float logicalWidth, barLeft, barTop;
    };
    const Case cases[] = {
        {1280, 720, 1280, 0, 0},   // 16:9, the layout itself
        {2400, 1080, 1600, 0, 0},  // a 20:9 phone
        {1024, 768, 960, 0, 0},    // 4:3
        {2520, 1080, 1680, 0, 0},  // 21:9
        {2880, 1080, 1680, 180, 0},  // wider than 21:9: bars at the sides
        {412, 915, 960, 0, 303},  // portrait: the narrowest screen, bars above and below
    };
    for (const Case& c : cases) {
        const ScreenArea area = ScreenArea::fill(c.width, c.height);
        EXPECT_NEAR(area.logicalWidth, c.logicalWidth, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(area.x, c.barLeft, 0.1f) << c.width << "x" << c.height;
        EXPECT_NEAR(area.y, c.barTop, 0.1f) << c.width << "x" << c.height;
        // The logical screen's top-left and bottom-right corners are the picture's.
        const Vec2 topLeft = area.toLogical(Vec2(area.x, area.y));
        const Vec2 bottomRight = area.toLogical(Vec2(area.x + area.width, area.y + area.height));
        EXPECT_NEAR(topLeft.x, 0, 0.01f);
        EXPECT_NEAR(topLeft.y, 720, 0.01f);
        EXPECT_NEAR(bottomRight.x, c.logicalWidth, 0.05f);
        EXPECT_NEAR(bottomRight.y, 0, 0.05f);
    }
}

TEST(WidgetAnchorTest, EachAnchorKeepsItsEdgeOnAWiderAndANarrowerScreen) {
    struct Case {
        Rect rect;
        Anchor anchor;
        float screenWidth;
        float x, width;
    };
    const Case cases[] = {
        // Automatic: by the third the centre lies in, Stretch when nearly full width.
        {{24, 650, 240, 48}, Anchor::Automatic, 1600, 24, 240},
        {{540, 600, 200, 64}, Anchor::Automatic, 1600, 700, 200},
        {{1000, 654, 260, 48}, Anchor::Automatic, 1600, 1320, 260},
        {{0, 0, 1280, 720}, Anchor::Automatic, 1600, 0, 1600},
        {{1000, 654, 260, 48}, Anchor::Automatic, 960, 680, 260},
        {{0, 0, 1280, 720}, Anchor::Automatic, 960, 0, 960},
        // Told: the scene's word wins.
        {{1000, 654, 260, 48}, Anchor::Left, 1600, 1000, 260},
        {{24, 650, 240, 48}, Anchor::Right, 1600, 344, 240},
        {{24, 650, 240, 48}, Anchor::Center, 960, -136, 240},
        {{100, 0, 200, 10}, Anchor::Stretch, 1680, 100, 600},
    };
    for (const Case& c : cases) {
        platform::Widget widget(c.rect);
        widget.anchor = c.anchor;
        const Rect placed = widget.placedOn(c.screenWidth);
        EXPECT_FLOAT_EQ(placed.x, c.x) << c.rect.x << " on " << c.screenWidth;
        EXPECT_FLOAT_EQ(placed.width, c.width) << c.rect.x << " on " << c.screenWidth;
        EXPECT_FLOAT_EQ(placed.y, c.rect.y);
        EXPECT_FLOAT_EQ(placed.height, c.rect.height);
        // On the layout's own width nothing moves, whatever the anchor.
        const Rect home = widget.placedOn(platform::kLayoutWidth);
        EXPECT_FLOAT_EQ(home.x, c.rect.x);
        EXPECT_FLOAT_EQ(home.width, c.rect.width);
    }
}

class WideScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::resetMatchState();
        scenes::registerAll(harness.runtime());
    }
    void TearDown() override { game::resetMatchState(); }
    platform::Harness harness{5};
};

TEST_F(WideScreenTest, AtSixteenByNineEveryWidgetIsWhereItsSceneSaysAndWiderItFollowsItsAnchor) {
    harness.load("batting");
    for (const platform::Widget* widget : harness.runtime().findComponents<platform::Widget>()) {
        const Rect placed = widget->screenRect();
        EXPECT_EQ(placed.x, widget->rect.x) << widget->gameObject().name();
        EXPECT_EQ(placed.width, widget->rect.width) << widget->gameObject().name();
    }
    // A 20:9 phone: the right-hand controls go to the right edge, where a finger finds them.
    harness.runtime().setScreenSize(Vec2(1600, 720));
    platform::GameObject* trajectory = harness.runtime().find("TrajectoryButton");
    ASSERT_NE(trajectory, nullptr);
    auto* button = trajectory->getComponent<platform::Button>();
    const Rect placed = button->screenRect();
    EXPECT_FLOAT_EQ(placed.x + placed.width, 1600 - (1280 - button->rect.x - button->rect.width));
    const int before = button->clickCount;
    // Beyond the 1280 layout's right edge: only the anchored button is there.
    const Vec2 press(placed.x + placed.width - 10, placed.y + placed.height * 0.5f);
    ASSERT_GT(press.x, 1280);
    harness.pointerDown(press);
    harness.pointerUp(press);
    EXPECT_EQ(button->clickCount, before + 1);
    // The score stays in the top-left corner.
    const Rect score = harness.runtime().find("ScoreLabel")->getComponent<platform::Label>()->screenRect();
    EXPECT_LT(score.x, 100);
}

TEST(WideWindowTest, TheWindowOpensAtTheAskedSizeAndTheSceneFillsItEdgeToEdge) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string path = (std::filesystem::temp_directory_path() / "cricket-wide-shot.png").string();
    std::filesystem::remove(path);
    std::vector<std::string> arguments = {"cricket",  "--scene",      "batting", "--window",
                                          "1600x720", "--screenshot", path,      "--frames",
                                          "3"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    game::resetMatchState();
    ASSERT_EQ(app::run(static_cast<int>(argv.size()), argv.data()), 0);
    game::resetMatchState();
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 1600);
    EXPECT_EQ(height, 720);
    // No bars: the 3D view reaches both edges (a bar would be black).
    for (const int x : {1, width - 2}) {
        const unsigned char* pixel = pixels + (static_cast<std::size_t>(height / 2) * width + x) * 3;
        EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 60) << "column " << x;
    }
    stbi_image_free(pixels);
    std::filesystem::remove(path);
}

}  // namespace
