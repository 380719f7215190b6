// The look of the ground, drawn by the real renderer on SDL's offscreen driver:
// the sun's shadows land where the sun puts them (the ball's moves with its
// height), the low quality draws round shadows instead, night is not day, and
// the crowd rises at a boundary.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include <algorithm>
#include <string>
#include <vector>

#include "match/match_state.h"
#include "match/scorecard.h"
#include "menus/selectmenu.h"
#include "platform/camera.h"
#include "platform/harness.h"
#include "platform/renderable.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "presentation/crowd_cheer.h"
#include "presentation/stands_scoreboard.h"
#include "render/materials.h"
#include "render/meshes.h"
#include "render/quality.h"
#include "render/renderer.h"
#include "scenes/figure.h"
#include "scenes/stadium.h"
#include "support/offscreen_renderer.h"

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

int brightness(const std::vector<std::uint8_t>& pixels, int width, int height, Vec2 logical) {
    const int x = std::clamp(static_cast<int>(logical.x), 0, width - 1);
    const int y = std::clamp(height - 1 - static_cast<int>(logical.y), 0, height - 1);
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return (p[0] + p[1] + p[2]) / 3;
}

class LookTest : public testing_support::OffscreenRenderTest {
  protected:
    void SetUp() override {
        game::resetMatchState();
        std::string pattern = (std::filesystem::temp_directory_path() / "look-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        platform::setDataDirectoryOverride(directory_.string());
        renderer_->setShadows(true);
    }
    void TearDown() override {
        if (harness_) {
            harness_->runtime().setFrameDrawer(nullptr);
        }
        harness_.reset();
        renderer_->setShadows(true);
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(directory_);
    }

    // The ground without stands, a camera looking down on the pitch, and the ball.
    void buildGround(bool stands = false) {
        harness_ = std::make_unique<platform::Harness>(3);
        harness_->runtime().registerScene("test", [this, stands](platform::Runtime& runtime) {
            scenes::StadiumOptions options;
            options.stands = stands;
            scenes::buildStadium(runtime, options);
            // The moment a crowd rises for, as the innings scenes show it.
            runtime.createObject("FourBanner").setActive(false);
            camera_ = scenes::addCamera(runtime, "Camera", Vec3(6, 9, -2), Vec3(0, 0, 8), 50)
                          .getComponent<platform::Camera>();
            ball_ = &runtime.createObject("ball");
            scenes::dressBall(*ball_);
        });
        harness_->load("test");
        harness_->runtime().setFrameDrawer(renderer_);
    }

    std::vector<std::uint8_t> draw() {
        // Two frames: the shadow map's programs are made after a renderer's first.
        harness_->step(2);
        return renderer_->readPixels(width_, height_);
    }
    Vec2 onScreen(Vec3 world) const {
        const Vec3 point = camera_->worldToScreenPoint(world);
        return Vec2(point.x, point.y);
    }
    // Where the sun's ray through `point` meets the pitch.
    Vec3 shadowOf(Vec3 point) {
        const Vec3 towardsSun = -harness_->runtime().find("Sun")->transform().forward();
        return point - towardsSun * ((point.y - render::kPitchTop) / towardsSun.y);
    }

    std::filesystem::path directory_;
    std::unique_ptr<platform::Harness> harness_;
    platform::Camera* camera_ = nullptr;
    GameObject* ball_ = nullptr;
    int width_ = 0, height_ = 0;
};

TEST_F(LookTest, TheBallsShadowLiesWhereTheSunPutsItAndMovesWithItsHeight) {
    buildGround();
    struct Case {
        float height;
    };
    std::vector<Vec3> spots;
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const Case c : {Case{0.4f}, Case{2.5f}}) {
        ball_->transform().setPosition(Vec3(0, c.height, 8));
        pictures.push_back(draw());
        spots.push_back(shadowOf(ball_->transform().position()));
        EXPECT_TRUE(renderer_->lastFrame().shadowMap);
    }
    // The higher ball's shadow lies further from the ball's foot, along the sun's way.
    ASSERT_GT(glm::length(spots[1] - spots[0]), 1.0f);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const std::size_t other = 1 - i;
        const int at = brightness(pictures[i], width_, height_, onScreen(spots[i]));
        const int away = brightness(pictures[i], width_, height_, onScreen(spots[other]));
        EXPECT_LT(at, away * 0.85f) << "shadow of the ball at " << i;
    }
}

TEST_F(LookTest, TheLowQualityDrawsNoShadowMapButARoundShadowUnderTheBall) {
    buildGround();
    ball_->transform().setPosition(Vec3(0, 2.5f, 8));
    renderer_->setShadows(false);
    const auto picture = draw();
    EXPECT_FALSE(renderer_->lastFrame().shadowMap);
    const Vec2 below = onScreen(Vec3(0, render::kPitchTop, 8));
    const Vec2 sunward = onScreen(shadowOf(ball_->transform().position()));
    EXPECT_LT(brightness(picture, width_, height_, below),
              brightness(picture, width_, height_, sunward) * 0.9f);
}

TEST_F(LookTest, AStumpsShadowDarkensTheGroundAndNightIsDarkerThanDay) {
    buildGround();
    // A stump in the middle of the pitch, well in view, with plain pitch all round it.
    GameObject& stump = harness_->runtime().createObject("Stump");
    stump.addComponent<platform::MeshRenderer>(render::stump(),
                                               render::surfaceMaterial(render::Surface::Stumps));
    stump.transform().setPosition(Vec3(0, render::kPitchTop, 8));
    ball_->setActive(false);
    // The shadow of its upper half lies on the pitch, clear of the stump itself, a thin dark line.
    const Vec3 middle(0, render::kPitchTop + 0.35f, 8);
    const Vec3 top(0, render::kPitchTop + 0.7f, 8);
    const auto day = draw();
    // How dark a line on the ground looks: along it, the darkest pixel near each point, averaged.
    const auto darkness = [&](const std::vector<std::uint8_t>& picture, Vec3 from, Vec3 to) {
        int total = 0;
        for (int step = 0; step <= 10; ++step) {
            const Vec2 at = onScreen(glm::mix(from, to, static_cast<float>(step) / 10.0f));
            int found = 255;
            for (int dx = -2; dx <= 2; ++dx) {
                for (int dy = -2; dy <= 2; ++dy) {
                    found = std::min(found, brightness(picture, width_, height_, at + Vec2(dx, dy)));
                }
            }
            total += found;
        }
        return total / 11;
    };
    const Vec3 aside(0.8f, 0, 0);  // across the pitch, clear of the stump and its shadow
    EXPECT_LT(darkness(day, shadowOf(middle), shadowOf(top)),
              darkness(day, shadowOf(middle) + aside, shadowOf(top) + aside) * 0.85f);

    // Looking up over the ground: the sky and its clouds are far darker at night.
    camera_->gameObject().transform().lookAt(camera_->gameObject().transform().position() + Vec3(0, 3, 10));
    const auto daySky = draw();
    scenes::applyLighting(harness_->runtime(), scenes::Lighting::Night);
    const auto nightSky = draw();
    long dayLight = 0, nightLight = 0;
    for (std::size_t i = 0; i < daySky.size(); i += 4 * 61) {
        dayLight += daySky[i] + daySky[i + 1] + daySky[i + 2];
        nightLight += nightSky[i] + nightSky[i + 1] + nightSky[i + 2];
    }
    EXPECT_LT(nightLight, dayLight / 3);
}

TEST_F(LookTest, TheCrowdFillsTheStandsInBothSidesColoursAndStandsForAFour) {
    game::Selectmenu::team = 0;   // red
    game::Selectmenu::team2 = 5;  // yellow
    buildGround(true);
    GameObject& four = *harness_->runtime().findIncludingInactive("FourBanner");
    std::size_t seats = 0, red = 0, yellow = 0;
    const auto sameHue = [](platform::Color shirt, platform::Color kit) {
        const float scale = shirt.r + shirt.g + shirt.b;
        const float kitScale = kit.r + kit.g + kit.b;
        return std::abs(shirt.r / scale - kit.r / kitScale) < 0.01f &&
               std::abs(shirt.g / scale - kit.g / kitScale) < 0.01f;
    };
    std::vector<platform::Crowd*> crowds = harness_->runtime().findComponents<platform::Crowd>();
    ASSERT_EQ(crowds.size(), 3u);  // a draw for each skin tone
    for (platform::Crowd* crowd : crowds) {
        for (const platform::Crowd::Seat& seat : crowd->seats) {
            ++seats;
            red += sameHue(seat.shirt, render::kitMaterial(0)->color) ? 1 : 0;
            yellow += sameHue(seat.shirt, render::kitMaterial(5)->color) ? 1 : 0;
            // Nobody sits behind the sight screens, at either end.
            EXPECT_GT(std::abs(seat.position.x), 8.0f) << seat.position.z;
        }
    }
    EXPECT_GT(seats, 2500u);
    EXPECT_GT(red, seats / 4);
    EXPECT_GT(yellow, seats / 4);

    // Drawn in a few calls, whatever the count; on their feet the arms are drawn too.
    draw();
    const long seated = renderer_->lastFrame().triangles;
    EXPECT_LE(renderer_->lastFrame().drawCalls, 60);
    four.setActive(true);
    harness_->runFor(1.0);
    EXPECT_FLOAT_EQ(crowds[0]->standing, 1.0f);
    draw();
    EXPECT_GT(renderer_->lastFrame().triangles, seated + 1000);
    four.setActive(false);
    harness_->runFor(2.0);
    EXPECT_FLOAT_EQ(crowds[0]->standing, 1.0f) << "still cheering a moment after";
    harness_->runFor(2.5);
    EXPECT_FLOAT_EQ(crowds[0]->standing, 0.0f);
}

TEST_F(LookTest, CopiesMergedIntoOneMeshDrawTheSamePictureAsInstancedCopies) {
    // The browser's way (a software renderer pays per copy): the crowd, the figures'
    // parts, the shadow map's casters and the shadow marks placed on the CPU instead.
    buildGround(true);
    for (int i = 0; i < 2; ++i) {
        scenes::FigureOptions options{"Fielder" + std::to_string(i), scenes::FigureRole::Fielder, i, ""};
        scenes::makeFigure(harness_->runtime(), options).transform().setPosition(Vec3(7.0f + 2 * i, 0, 6));
    }
    camera_->gameObject().transform().setPosition(Vec3(-2, 4, 2));
    camera_->gameObject().transform().lookAt(Vec3(60, 9, 30));
    const auto picture = [&](bool merged) {
        renderer_->setMergeCopies(merged);
        std::vector<std::uint8_t> pixels = draw();
        renderer_->setMergeCopies(false);
        return std::make_pair(pixels, renderer_->lastFrame());
    };
    const auto [instanced, instancedFrame] = picture(false);
    const auto [merged, mergedFrame] = picture(true);
    ASSERT_TRUE(instancedFrame.shadowMap);
    ASSERT_EQ(instanced.size(), merged.size());
    EXPECT_EQ(mergedFrame.triangles, instancedFrame.triangles);
    int differing = 0, crowd = 0;
    for (std::size_t i = 0; i < instanced.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            most = std::max(most, std::abs(instanced[i + c] - merged[i + c]));
        }
        differing += most > 6 ? 1 : 0;
        // Shirts in the sides' colours: saturated pixels the grass and sky do not have.
        const int high = std::max({instanced[i], instanced[i + 1], instanced[i + 2]});
        const int low = std::min({instanced[i], instanced[i + 1], instanced[i + 2]});
        crowd += instanced[i] > instanced[i + 1] + 60 && high - low > 80 ? 1 : 0;
    }
    EXPECT_GT(crowd, 500) << "the view shows the crowd";
    // The same up to the last bit of a rounding here and there.
    EXPECT_LT(differing, static_cast<int>(instanced.size() / 4 / 1000));
    // On their feet, arms waving (copies of a second mesh, moving each frame): all drawn merged too.
    harness_->runtime().findIncludingInactive("FourBanner")->setActive(true);
    harness_->runFor(1.0);
    const long standing = picture(false).second.triangles;
    EXPECT_GT(standing, instancedFrame.triangles + 1000);
    EXPECT_EQ(picture(true).second.triangles, standing);
}

TEST(StandsScoreboardTest, SaysTheBattingSideItsScoreTheOversAndTheTarget) {
    game::resetMatchState();
    game::Selectmenu::team = 1;   // blue bats first
    game::Selectmenu::team2 = 4;  // black
    game::Scorecard::NewMatch();
    game::Scorecard::BeginInnings(game::Scorecard::kFirst, true);
    game::Scorecard::BallReleased();
    game::Scorecard::Credit(game::Innings::batting, game::RunKind::Four, 4);
    game::Scorecard::DeliveryDone(0);
    auto lines = game::StandsScoreboard::lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "BLUE 4/0");
    EXPECT_EQ(lines[1], "OVERS 0.1");
    EXPECT_EQ(lines[2], "");
    game::Scorecard::BeginInnings(game::Scorecard::kSecond, false);
    lines = game::StandsScoreboard::lines();
    EXPECT_EQ(lines[0], "BLACK 0/0");
    EXPECT_EQ(lines[2], "TARGET 5");
    game::resetMatchState();
}

TEST(QualityTest, TheSettingPinsItAndAutoDropsOnlyWhenTheSmallestPictureIsStillTooSlow) {
    struct Case {
        const char* setting;  // nullptr: no value
        bool slowAtSmallest;  // frames over their time with the 3D view at its smallest
        bool slowAtFullSize;
        render::Quality after;
    };
    const Case cases[] = {
        {nullptr, false, false, render::Quality::High}, {"auto", true, false, render::Quality::Low},
        {"auto", false, true, render::Quality::High},   {"high", true, false, render::Quality::High},
        {"low", false, false, render::Quality::Low},    {"sideways", true, false, render::Quality::Low},
    };
    for (const Case& c : cases) {
        render::QualityController quality;
        quality.follow(c.setting ? std::optional<std::string>(c.setting) : std::nullopt);
        for (int frame = 0; frame < render::QualityController::kSlowFramesToDrop + 5; ++frame) {
            // A fast frame now and then is not enough to stay at High.
            const bool slow = c.slowAtSmallest || c.slowAtFullSize;
            quality.frameFinished(slow ? 0.025 : 0.010, c.slowAtSmallest);
        }
        EXPECT_EQ(quality.quality(), c.after) << (c.setting ? c.setting : "(none)");
    }
    // Once dropped it stays down for the run, even back from a pinned High.
    render::QualityController quality;
    quality.follow(std::string("auto"));
    for (int frame = 0; frame < render::QualityController::kSlowFramesToDrop; ++frame) {
        quality.frameFinished(0.03, true);
    }
    ASSERT_EQ(quality.quality(), render::Quality::Low);
    quality.follow(std::string("high"));
    EXPECT_EQ(quality.quality(), render::Quality::High);
    quality.follow(std::string("auto"));
    EXPECT_EQ(quality.quality(), render::Quality::Low);
    // The menu's turn of values.
    EXPECT_EQ(render::nextQualitySetting(std::nullopt), "high");
    EXPECT_EQ(render::nextQualitySetting(std::string("high")), "low");
    EXPECT_EQ(render::nextQualitySetting(std::string("low")), "auto");
}

}  // namespace
