// Draws a small scene with the real renderer on SDL's offscreen driver and
// checks the picture: things land where the camera's projection says.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/camera.h"
#include "platform/harness.h"
#include "platform/physics.h"
#include "platform/renderable.h"
#include "platform/widgets.h"
#include "render/materials.h"
#include "render/meshes.h"
#include "render/renderer.h"
#include "scenes/figure.h"
#include "scenes/stadium.h"
#include "support/offscreen_renderer.h"

namespace {

using platform::GameObject;
using platform::Rect;
using platform::Vec2;
using platform::Vec3;

// Channels are held as int rather than bytes, so sums such as r + g + b and the margins in the
// colour tests below cannot wrap at 255.
struct Pixel {
    int r = 0, g = 0, b = 0;
    int brightness() const { return (r + g + b) / 3; }
};

// A frame read back from the renderer, four bytes per pixel with the top row first. Points come in
// with y going up, so at() turns them over and the tests can use projected points and widget
// rectangles unchanged.
class Picture {
  public:
    Picture(std::vector<std::uint8_t> pixels, int width, int height)
        : pixels_(std::move(pixels)), width_(width), height_(height) {}
    // `logical` in the game's screen units (origin bottom-left); the window is 1280x720.
    Pixel at(Vec2 logical) const {
        // Fractions are cut off and points outside the window are pulled to the nearest edge
        // pixel, so a bad coordinate reads a real pixel instead of memory past the buffer.
        const int x = std::clamp(static_cast<int>(logical.x), 0, width_ - 1);
        // Row 0 is the top of the picture: in a window 720 high, logical y 640 is row 720 - 1 -
        // 640 = 79.
        const int y = std::clamp(height_ - 1 - static_cast<int>(logical.y), 0, height_ - 1);
        const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
        return Pixel{p[0], p[1], p[2]};
    }
    // Pixels in a logical rectangle that satisfy `test`.
    template <class Test>
    int count(Rect rect, Test test) const {
        // The right and top edges are left out, so neighbouring rectangles share no pixels. Any
        // part of the rectangle outside the window counts edge pixels again, because at() clamps.
        int found = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                found += test(at(Vec2(x, y))) ? 1 : 0;
            }
        }
        return found;
    }
    int distinctColours() const {
        std::vector<std::uint32_t> seen;
        // Looks at one pixel in 97, about 9500 of the 921600 in a full window, so the result is a
        // lower bound. The width is no multiple of 97 (1280 = 13 * 97 + 19), so the samples drift
        // across the columns from row to row.
        for (std::size_t i = 0; i < pixels_.size(); i += 4 * 97) {
            seen.push_back(pixels_[i] << 16 | pixels_[i + 1] << 8 | pixels_[i + 2]);
        }
        std::sort(seen.begin(), seen.end());
        // std::unique drops only neighbouring repeats, which is why the packed colours are sorted
        // first.
        return static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
    }

  private:
    std::vector<std::uint8_t> pixels_;
    int width_, height_;
};

// Compares channels with each other instead of with fixed levels, so a shirt still passes when it
// is lit or shaded differently.
bool reddish(Pixel p) {
    return p.r > p.g + 50 && p.r > p.b + 50;
}
bool bluish(Pixel p) {
    return p.b > p.r + 50 && p.b > p.g + 25;
}
bool whitish(Pixel p) {
    return p.r > 200 && p.g > 200 && p.b > 195;
}
// Needs plenty of green as well as red and little blue, which keeps out both white text and the
// blue widgets.
bool yellowish(Pixel p) {
    return p.r > 190 && p.g > 140 && p.b < 110;
}

class RenderSceneTest : public testing_support::OffscreenRenderTest {
  protected:
    // Loading the scene runs build(), which fills in the object pointers the tests use. The
    // renderer is attached after that, so the first frame it gets already has the whole scene.
    void SetUp() override {
        ASSERT_NE(renderer_, nullptr);
        harness_.runtime().registerScene("test", [this](platform::Runtime& runtime) { build(runtime); });
        harness_.load("test");
        harness_.runtime().setFrameDrawer(renderer_);
    }
    // The renderer comes from the base fixture, so the runtime lets go of it here while both still
    // exist.
    void TearDown() override { harness_.runtime().setFrameDrawer(nullptr); }

    // The two figures stand 12 in front of the camera, 1.4 to either side of the middle, with the
    // ball much nearer at 4. The tests depend on these places, on the kits (0 red, 1 blue) and on
    // there being three widgets.
    void build(platform::Runtime& runtime) {
        scenes::StadiumOptions options;
        options.stands = false;
        scenes::buildStadium(runtime, options);
        camera_ = scenes::addCamera(runtime, "Camera", Vec3(0, 1.6f, 0), Vec3(0, 1.0f, 12), 40)
                      .getComponent<platform::Camera>();
        scenes::FigureOptions striker{"Striker", scenes::FigureRole::Striker, 0, "Batsman"};
        striker_ = &scenes::makeFigure(runtime, striker);
        striker_->transform().setPosition(Vec3(-1.4f, 0, 12));
        // Turned half round to face the camera, so the chest point that chestOf() takes in front
        // of the spine is on the visible side.
        striker_->transform().setEulerAngles(Vec3(0, 180, 0));
        scenes::FigureOptions fielder{"Fielder", scenes::FigureRole::Fielder, 1, ""};
        fielder_ = &scenes::makeFigure(runtime, fielder);
        fielder_->transform().setPosition(Vec3(1.4f, 0, 12));
        fielder_->transform().setEulerAngles(Vec3(0, 180, 0));
        ball_ = &runtime.createObject("ball");
        ball_->transform().setPosition(Vec3(-0.5f, 0.9f, 4));
        scenes::dressBall(*ball_);

        GameObject& label = runtime.createObject("Label");
        label_ = &label.addComponent<platform::Label>(Rect{40, 560, 420, 80}, "HELLO", 64);
        GameObject& button = runtime.createObject("Button");
        button_ = &button.addComponent<platform::Button>(Rect{40, 40, 260, 100}, "Go");
        GameObject& slider = runtime.createObject("Slider");
        slider_ = &slider.addComponent<platform::Slider>(Rect{700, 40, 500, 60});
        // Half of a track that starts at 700 and is 500 wide puts the knob at x = 950, where the
        // widget test looks for it.
        slider_->setValueSilently(0.5f);
    }

    // Moves the game on two steps, so changes made before the call show in the picture. The size
    // is checked because the tests use logical coordinates directly as pixel positions.
    Picture draw() {
        // Two frames: the shadow map's programs are made after a renderer's first.
        harness_.step(2);
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels = renderer_->readPixels(width, height);
        EXPECT_EQ(width, 1280);
        EXPECT_EQ(height, 720);
        return Picture(std::move(pixels), width, height);
    }

    // A point behind the camera can still project to believable x and y, so its depth is checked
    // before the position is used.
    Vec2 onScreen(Vec3 world) const {
        const Vec3 point = camera_->worldToScreenPoint(world);
        EXPECT_GT(point.z, 0) << "behind the camera";
        return Vec2(point.x, point.y);
    }

    // The middle of a figure's chest, where the shirt shows.
    Vec2 chestOf(GameObject& figure) const {
        GameObject* spine = figure.transform().findDescendant("spine");
        return onScreen(spine->transform().transformPoint(Vec3(0, 0.3f, 0.1f)));
    }

    // Tests a 7 by 7 square, 49 pixels: a threshold of 35 asks for about 70 percent of them, and 5
    // allows about a tenth.
    static int around(const Picture& picture, Vec2 centre, bool (*test)(Pixel)) {
        return picture.count(Rect{centre.x - 3, centre.y - 3, 7, 7}, test);
    }

    platform::Harness harness_{3};
    platform::Camera* camera_ = nullptr;
    GameObject* striker_ = nullptr;
    GameObject* fielder_ = nullptr;
    GameObject* ball_ = nullptr;
    platform::Label* label_ = nullptr;
    platform::Button* button_ = nullptr;
    platform::Slider* slider_ = nullptr;
};

// A bare clear colour would give one distinct colour and no triangles. The three widgets are the
// label, the button and the slider.
TEST_F(RenderSceneTest, DrawsALitSceneNotABlankFrame) {
    const Picture picture = draw();
    EXPECT_GT(picture.distinctColours(), 200);
    EXPECT_EQ(renderer_->lastFrame().cameras, 1);
    EXPECT_GT(renderer_->lastFrame().triangles, 5000);
    EXPECT_EQ(renderer_->lastFrame().widgets, 3);
    // Grass below the horizon, sky above it.
    const Pixel grass = picture.at(onScreen(Vec3(6, 0, 20)));
    EXPECT_GT(grass.g, grass.r + 20);
    EXPECT_GT(grass.g, grass.b + 30);
    const Pixel sky = picture.at(onScreen(Vec3(0, 60, 200)));
    EXPECT_GT(sky.b, sky.r + 30);
}

TEST_F(RenderSceneTest, FiguresBallAndShadowLandWhereTheCameraProjects) {
    const Picture picture = draw();
    EXPECT_GE(around(picture, chestOf(*striker_), reddish), 35) << "red striker";
    EXPECT_GE(around(picture, chestOf(*fielder_), bluish), 35) << "blue fielder";
    EXPECT_GE(around(picture, onScreen(ball_->transform().position()), whitish), 25) << "white ball";
    // Its shadow darkens the pitch where the sun's ray through it lands.
    const Vec3 towardsSun = -harness_.runtime().find("Sun")->transform().forward();
    const Vec3 ball = ball_->transform().position();
    // Goes back along the ray until the height is used up: a ball 0.8 above the pitch with
    // towardsSun.y at 0.8 moves 1.0 along it. The sun must be above the horizon, or the division
    // fails or points the wrong way.
    const Vec3 shadow = ball - towardsSun * ((ball.y - render::kPitchTop) / towardsSun.y);
    const Vec2 below = onScreen(shadow);
    const Vec2 beside = onScreen(shadow + Vec3(1.0f, 0, 0));
    // Compared with pitch one unit to the side in the same frame, so the check does not depend on
    // how bright the scene is overall.
    EXPECT_LT(picture.at(below).brightness(), picture.at(beside).brightness() * 0.85f);
}

TEST_F(RenderSceneTest, SharedMaterialsAndRendererFlagsShowOnTheNextFrame) {
    // The team kits swap the shared material of a figure's kit parts.
    scenes::setKit(*fielder_, 0);
    Picture picture = draw();
    EXPECT_GE(around(picture, chestOf(*fielder_), reddish), 35);
    // A switched-off renderer draws nothing.
    fielder_->transform().findDescendant("spine")->getComponent<platform::MeshRenderer>()->enabled = false;
    picture = draw();
    EXPECT_LE(around(picture, chestOf(*fielder_), reddish), 5);
}

TEST_F(RenderSceneTest, WidgetsLandInTheirRectangles) {
    Picture picture = draw();
    // Pale sky behind the label may count as white too, so the hidden label is judged against the
    // first count and not against zero.
    const auto textPixels = [&](const Picture& p) { return p.count(label_->rect, whitish); };
    const int withLabel = textPixels(picture);
    // This point is 20 in from the button's left and bottom edges, away from the caption in the
    // middle.
    EXPECT_GE(around(picture, Vec2(60, 60), bluish), 40) << "button face";
    EXPECT_GE(around(picture, Vec2(800, 70), yellowish), 40) << "slider's filled track";
    EXPECT_GE(around(picture, Vec2(950, 70), whitish), 40) << "slider's knob at 0.5";
    EXPECT_EQ(around(picture, Vec2(1050, 70), yellowish), 0) << "track past the value";

    // At 0.9 the fill reaches 700 + 0.9 * 500 = 1150, so x = 1050, empty at 0.5, must now be
    // yellow.
    slider_->setValueSilently(0.9f);
    label_->gameObject().setActive(false);
    button_->gameObject().setActive(false);
    picture = draw();
    EXPECT_GE(around(picture, Vec2(1050, 70), yellowish), 40);
    EXPECT_LT(textPixels(picture) * 4, withLabel) << "hidden label";
    EXPECT_LE(around(picture, Vec2(60, 60), bluish), 5) << "hidden button";
    EXPECT_EQ(renderer_->lastFrame().widgets, 1);
}

TEST_F(RenderSceneTest, WidgetsPastWhatSixteenBitIndicesReachAreAllDrawn) {
    // A screen of widgets past 65536 vertices (a chart with many marks) is drawn in
    // parts, each from its own first vertex: the last parts land where they belong.
    GameObject& object = harness_.runtime().createObject("Crowded");
    // The boxes make 200 columns of width 2 and 100 rows of height 3, filling the 400 by 300
    // rectangle exactly.
    auto& sketch = object.addComponent<platform::Sketch>(Rect{400, 200, 400, 300});
    constexpr int kBoxes = 20000;  // four vertices each
    for (int i = 0; i < kBoxes; ++i) {
        const float x = static_cast<float>(i % 200) * 2.0f, y = static_cast<float>(i / 200) * 3.0f;
        // Box 16384 is the first whose vertices start at 65536. With indices that wrapped, it and
        // the later ones would reuse the first boxes' vertices, and no yellow would reach the top.
        const bool last = i >= kBoxes - 400;  // the top two rows, drawn last
        sketch.items.push_back(platform::SketchItem{
            platform::SketchItem::Kind::Box, Vec2(x, y), Vec2(x + 2.0f, y + 3.0f), 2, 0,
            last ? platform::Color{1, 0.9f, 0.1f, 1} : platform::Color{0.1f, 0.2f, 0.9f, 1}, "",
            platform::TextAlign::Left});
    }
    const Picture picture = draw();
    // Rows 98 and 99 cover y 494 to 500 on screen; the strip from 495 to 499 stays inside them and
    // holds 1520 pixels.
    EXPECT_GE(picture.count(Rect{410, 495, 380, 4}, yellowish), 1200) << "the last rows";
    EXPECT_GE(picture.count(Rect{410, 210, 380, 80}, bluish), 20000) << "the first rows";
}

TEST_F(RenderSceneTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    // A second camera in the top-right quarter that sees nothing but its clear colour.
    GameObject& inset = harness_.runtime().createObject("Inset");
    inset.transform().setPosition(Vec3(0, 50, 0));
    // Aimed almost straight up, with a slight lean because a view exactly along the up axis has no
    // defined roll. Together with the far plane at 1, this leaves nothing in view.
    inset.transform().lookAt(Vec3(0, 100, 1));
    auto& camera = inset.addComponent<platform::Camera>();
    // Fractions of the window: the inset covers x from 960 and y from 540, so (1100, 640) is
    // inside it and (900, 500) is outside.
    camera.viewport = Rect{0.75f, 0.75f, 0.25f, 0.25f};
    camera.clearColor = platform::Color{1, 0, 1, 1};
    camera.farPlane = 1;
    camera.depth = 1;
    const auto magenta = [](Pixel p) { return p.r > 240 && p.g < 15 && p.b > 240; };
    Picture picture = draw();
    EXPECT_EQ(renderer_->lastFrame().cameras, 2);
    EXPECT_TRUE(magenta(picture.at(Vec2(1100, 640))));
    EXPECT_FALSE(magenta(picture.at(Vec2(900, 500))));
    // Drawn first, the full-screen camera covers it.
    camera.depth = -1;
    picture = draw();
    EXPECT_FALSE(magenta(picture.at(Vec2(1100, 640))));
}

TEST_F(RenderSceneTest, ScreenshotIsAReadablePng) {
    draw();
    const std::string path = (std::filesystem::temp_directory_path() / "cricket-render-test.png").string();
    std::string error;
    ASSERT_TRUE(renderer_->writePng(path, error)) << error;
    int width = 0, height = 0, channels = 0;
    // Reads the size from the file's header without decoding the pixels.
    ASSERT_TRUE(stbi_info(path.c_str(), &width, &height, &channels));
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer_->writePng("/nonexistent-folder/shot.png", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(RenderSceneTest, CopiesOfAMeshShareOneDrawHoweverManyFiguresStand) {
    draw();
    const int drawsWithTwo = renderer_->lastFrame().drawCalls;
    const long trianglesWithTwo = renderer_->lastFrame().triangles;
    // The extras are fielders, a role already in the scene, so they bring no new mesh. A role with
    // parts of its own could add draws and break the equality below.
    for (int i = 0; i < 6; ++i) {
        scenes::FigureOptions options{"Extra" + std::to_string(i), scenes::FigureRole::Fielder, i % 6, ""};
        GameObject& extra = scenes::makeFigure(harness_.runtime(), options);
        extra.transform().setPosition(Vec3(-6.0f + 2.4f * static_cast<float>(i), 0, 30));
    }
    const Picture picture = draw();
    // Six more figures: many more triangles, not one draw more (kit colours are per copy).
    EXPECT_GT(renderer_->lastFrame().triangles, trianglesWithTwo + 3000);
    EXPECT_EQ(renderer_->lastFrame().drawCalls, drawsWithTwo);
    // Two extras stand almost directly behind these figures (1.4 * 30 / 12 = 3.5, against 3.6), so
    // this also shows that the nearer figure covers the farther one and keeps its own colour.
    EXPECT_GE(around(picture, chestOf(*striker_), reddish), 35) << "red striker still drawn";
    EXPECT_GE(around(picture, chestOf(*fielder_), bluish), 35) << "blue fielder still drawn";
}

TEST_F(RenderSceneTest, ALowerRenderScaleShrinksTheSceneButNotTheText) {
    const Picture full = draw();
    EXPECT_EQ(renderer_->lastFrame().sceneWidth, 1280);
    renderer_->setRenderScale(0.6f);
    const Picture scaled = draw();
    // Put back before the checks; lastFrame() still describes the frame drawn at 0.6, which is
    // 1280 * 0.6 = 768 by 720 * 0.6 = 432.
    renderer_->setRenderScale(1.0f);
    EXPECT_FLOAT_EQ(renderer_->lastFrame().renderScale, 0.6f);
    EXPECT_EQ(renderer_->lastFrame().sceneWidth, 768);
    EXPECT_EQ(renderer_->lastFrame().sceneHeight, 432);
    // The 3D view is stretched back over the whole screen, everything where it was.
    EXPECT_GE(around(scaled, chestOf(*striker_), reddish), 35);
    EXPECT_GE(around(scaled, chestOf(*fielder_), bluish), 35);
    // A lower bar than the 25 at full scale, since stretching blends the small ball's edge with
    // what lies behind it.
    EXPECT_GE(around(scaled, onScreen(ball_->transform().position()), whitish), 15);
    const Pixel sky = scaled.at(onScreen(Vec3(0, 60, 200)));
    EXPECT_GT(sky.b, sky.r + 30);
    // The text is drawn at the screen's own size: as many crisp white pixels as at full scale.
    const int textFull = full.count(label_->rect, whitish);
    const int textScaled = scaled.count(label_->rect, whitish);
    // Without a real amount of text, the comparison below would pass on two empty counts.
    EXPECT_GT(textFull, 500);
    EXPECT_NEAR(textScaled, textFull, textFull / 20);
    // Back at 1 the picture is drawn straight to the screen again.
    draw();
    EXPECT_EQ(renderer_->lastFrame().sceneWidth, 1280);
    EXPECT_FLOAT_EQ(renderer_->lastFrame().renderScale, 1.0f);
}

}  // namespace
