// The screen layout: the logical screen takes the display's shape (4:3 to 21:9),
// widgets follow their anchors, and at 16:9 everything is where the scenes put it.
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

TEST(ScreenAreaTest, FillsEveryShapeFrom4To3To21To9WithoutBars) {
    struct Case {
        float width, height;
        float logicalWidth, logicalHeight, barLeft, barTop;
    };
    const Case cases[] = {
        {1280, 720, 1280, 720, 0, 0},      // 16:9, the layout itself
        {2400, 1080, 1600, 720, 0, 0},     // a 20:9 phone: wider
        {2520, 1080, 1680, 720, 0, 0},     // 21:9
        {2880, 1080, 1680, 720, 180, 0},   // wider than 21:9: bars at the sides
        {1024, 768, 1280, 960, 0, 0},      // 4:3: taller, so a 1280-wide layout still fits
        {1000, 1000, 1280, 960, 0, 125},   // squarer than 4:3: bars above and below
        {412, 915, 1280, 960, 0, 303.5f},  // portrait (the page asks to turn the phone)
    };
    for (const Case& c : cases) {
        const ScreenArea area = ScreenArea::fill(c.width, c.height);
        EXPECT_NEAR(area.logicalWidth, c.logicalWidth, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(area.logicalHeight, c.logicalHeight, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(area.x, c.barLeft, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(area.y, c.barTop, 0.5f) << c.width << "x" << c.height;
        // The logical screen's top-left and bottom-right corners are the picture's.
        const Vec2 topLeft = area.toLogical(Vec2(area.x, area.y));
        const Vec2 bottomRight = area.toLogical(Vec2(area.x + area.width, area.y + area.height));
        EXPECT_NEAR(topLeft.x, 0, 0.01f);
        EXPECT_NEAR(topLeft.y, c.logicalHeight, 0.05f);
        EXPECT_NEAR(bottomRight.x, c.logicalWidth, 0.05f);
        EXPECT_NEAR(bottomRight.y, 0, 0.05f);
    }
}

TEST(WidgetAnchorTest, EachAnchorKeepsItsEdgeOnAWiderAndATallerScreen) {
    using platform::VerticalAnchor;
    struct Case {
        Rect rect;
        Anchor anchor;
        VerticalAnchor vertical;
        Vec2 screen;
        Rect placed;
    };
    const Vec2 wide(1600, 720), tall(1280, 960);
    const auto automatic = VerticalAnchor::Automatic;
    const Case cases[] = {
        // Automatic: the HUD goes to the edge it lies near, the rest stays centred.
        {{24, 650, 240, 48}, Anchor::Automatic, automatic, wide, {24, 650, 240, 48}},
        {{1000, 654, 260, 48}, Anchor::Automatic, automatic, wide, {1320, 654, 260, 48}},
        {{460, 400, 360, 90}, Anchor::Automatic, automatic, wide, {620, 400, 360, 90}},
        {{120, 400, 160, 90}, Anchor::Automatic, automatic, wide, {280, 400, 160, 90}},
        {{0, 0, 1280, 720}, Anchor::Automatic, automatic, wide, {0, 0, 1600, 720}},
        {{24, 650, 240, 48}, Anchor::Automatic, automatic, tall, {24, 890, 240, 48}},
        {{24, 36, 280, 40}, Anchor::Automatic, automatic, tall, {24, 36, 280, 40}},
        {{460, 400, 360, 90}, Anchor::Automatic, automatic, tall, {460, 520, 360, 90}},
        {{0, 0, 1280, 720}, Anchor::Automatic, automatic, tall, {0, 0, 1280, 960}},
        // A menu's panel reaches near both edges but stays with what it holds.
        {{400, 60, 480, 600}, Anchor::Automatic, automatic, tall, {400, 180, 480, 600}},
        {{90, 30, 1100, 660}, Anchor::Automatic, automatic, wide, {250, 30, 1100, 660}},
        // Told: the scene's word wins.
        {{324, 30, 96, 96}, Anchor::Left, automatic, wide, {324, 30, 96, 96}},
        {{24, 650, 240, 48}, Anchor::Right, VerticalAnchor::Bottom, tall, {24, 650, 240, 48}},
        {{24, 300, 240, 48}, Anchor::Right, VerticalAnchor::Top, tall, {24, 540, 240, 48}},
        {{100, 0, 200, 10}, Anchor::Stretch, VerticalAnchor::Middle, Vec2(1680, 720), {100, 0, 600, 10}},
    };
    for (const Case& c : cases) {
        platform::Widget widget(c.rect);
        widget.anchor = c.anchor;
        widget.verticalAnchor = c.vertical;
        const Rect placed = widget.placedOn(c.screen);
        const std::string where = std::to_string(c.rect.x) + "," + std::to_string(c.rect.y) + " on " +
                                  std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        EXPECT_FLOAT_EQ(placed.x, c.placed.x) << where;
        EXPECT_FLOAT_EQ(placed.y, c.placed.y) << where;
        EXPECT_FLOAT_EQ(placed.width, c.placed.width) << where;
        EXPECT_FLOAT_EQ(placed.height, c.placed.height) << where;
        // On the layout's own screen nothing moves, whatever the anchors.
        const Rect home = widget.placedOn(Vec2(platform::kLayoutWidth, platform::kLayoutHeight));
        EXPECT_FLOAT_EQ(home.x, c.rect.x) << where;
        EXPECT_FLOAT_EQ(home.y, c.rect.y) << where;
        EXPECT_FLOAT_EQ(home.width, c.rect.width) << where;
        EXPECT_FLOAT_EQ(home.height, c.rect.height) << where;
    }
}

// A notch or rounded corners: what keeps to the left or right edge moves in by that
// side's inset, with its neighbours; what would still reach into an inset (the home
// bar below) moves out of it, no further; what is clear, or stretched over the
// screen (a backdrop, the pause panel), stays put.
TEST(WidgetAnchorTest, WidgetsKeepClearOfTheSafeAreaInsets) {
    const platform::Insets insets{80, 60, 20, 30};
    const Vec2 screen(1600, 720);
    struct Case {
        Rect rect;
        Rect placed;
    };
    const Case cases[] = {
        {{24, 650, 240, 48}, {104, 650, 240, 48}},   // top left: the score
        {{24, 690, 240, 28}, {104, 672, 240, 28}},   // into the top's inset too
        {{1000, 10, 260, 48}, {1260, 30, 260, 48}},  // bottom right
        {{1000, 36, 260, 48}, {1260, 36, 260, 48}},  // bottom right, clear of the bottom's inset
        {{460, 400, 360, 90}, {620, 400, 360, 90}},  // centred: a dialog
        {{110, 10, 220, 88}, {270, 30, 220, 88}},    // centred across, low: up out of the inset
        {{0, 0, 1280, 720}, {0, 0, 1600, 720}},      // stretched: the pause panel
    };
    for (const Case& c : cases) {
        const Rect placed = platform::Widget(c.rect).placedOn(screen, insets);
        EXPECT_FLOAT_EQ(placed.x, c.placed.x) << c.rect.x;
        EXPECT_FLOAT_EQ(placed.y, c.placed.y) << c.rect.x;
        EXPECT_FLOAT_EQ(placed.width, c.placed.width) << c.rect.x;
        EXPECT_FLOAT_EQ(placed.height, c.placed.height) << c.rect.x;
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
        EXPECT_EQ(placed.y, widget->rect.y) << widget->gameObject().name();
        EXPECT_EQ(placed.width, widget->rect.width) << widget->gameObject().name();
        EXPECT_EQ(placed.height, widget->rect.height) << widget->gameObject().name();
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
    // The score stays in the top-left corner, the loft button beside the bat-speed slider.
    const Rect score = harness.runtime().find("ScoreLabel")->getComponent<platform::Label>()->screenRect();
    EXPECT_LT(score.x, 100);
    const Rect loft = harness.runtime().find("LoftButton")->getComponent<platform::Button>()->screenRect();
    const Rect speed =
        harness.runtime().find("BatSpeedSlider")->getComponent<platform::Slider>()->screenRect();
    EXPECT_LT(loft.x - (speed.x + speed.width), 40);
}

TEST(WideWindowTest, TheWindowOpensAtTheAskedSizeAndTheSceneFillsItEdgeToEdge) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string path = (std::filesystem::temp_directory_path() / "cricket-wide-shot.png").string();
    std::filesystem::remove(path);
    std::vector<std::string> arguments = {"cricket",      "--scene", "batting",  "--window", "1600x720",
                                          "--screenshot", path,      "--frames", "3"};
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
