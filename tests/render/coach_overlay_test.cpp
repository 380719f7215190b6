// The first-ball coach in the real scene "batting", drawn by the real renderer:
// its overlay is on screen for a new player, goes when dismissed, and stays gone
// in a later run once the data directory says it was understood.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "match/match_state.h"
#include "platform/harness.h"
#include "platform/storage.h"
#include "platform/widgets.h"
#include "presentation/first_ball_coach.h"
#include "render/renderer.h"
#include "scenes/registry.h"
#include "support/offscreen_renderer.h"

namespace {

using platform::Rect;
using platform::Vec2;

class CoachOverlay : public testing_support::OffscreenRenderTest {
  protected:
    void SetUp() override {
        ASSERT_NE(renderer_, nullptr);
        game::resetMatchState();
        directory_ = std::filesystem::temp_directory_path() / ("cricket-coach-" + std::to_string(getpid()));
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        platform::setDataDirectoryOverride(directory_.string());
        game::FirstBallCoach::understoodThisRun = false;
        game::FirstBallCoach::remembersAcrossRuns = true;
    }
    void TearDown() override {
        game::FirstBallCoach::remembersAcrossRuns = false;
        game::FirstBallCoach::understoodThisRun = false;
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(directory_);
        game::resetMatchState();
    }

    // A fresh run of the program opening the batting scene, drawn.
    std::unique_ptr<platform::Harness> openBatting() {
        auto harness = std::make_unique<platform::Harness>(3);
        scenes::registerAll(harness->runtime());
        harness->runtime().setFrameDrawer(renderer_);
        harness->load("batting");
        harness->step(2);
        return harness;
    }

    // Pixels of the drawn frame inside a logical rectangle that pass `test`.
    template <class Test>
    static int count(Rect rect, Test test) {
        int width = 0, height = 0;
        const std::vector<std::uint8_t> pixels = renderer_->readPixels(width, height);
        int found = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                const std::uint8_t* p =
                    pixels.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
                found += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return found;
    }
    static bool white(int r, int g, int b) { return r > 215 && g > 215 && b > 215; }
    static bool dark(int r, int g, int b) { return r + g + b < 200; }

    std::filesystem::path directory_;
};

TEST_F(CoachOverlay, ShownToANewPlayerGoneOnceUnderstoodAndInLaterRuns) {
    auto harness = openBatting();
    platform::GameObject& coach = *harness->runtime().findIncludingInactive("Coach");
    ASSERT_TRUE(coach.activeSelf());
    const Rect text =
        harness->runtime().findIncludingInactive("CoachText")->getComponent<platform::Label>()->rect;
    const Rect panel = coach.getComponent<platform::Image>()->rect;
    // Its dark panel over the stands and its white words are on screen.
    const int wordsShown = count(text, white);
    const int panelShown = count(panel, dark);
    EXPECT_GT(wordsShown, 300);
    EXPECT_GT(panelShown, static_cast<int>(panel.width * panel.height * 0.4f));

    // Dismissed, it leaves the picture, and the data directory remembers.
    ASSERT_TRUE(harness->pressButton("CoachDismiss"));
    harness->step();
    EXPECT_FALSE(coach.activeSelf());
    EXPECT_LT(count(text, white), wordsShown / 4);
    EXPECT_TRUE(std::filesystem::exists(directory_ / game::FirstBallCoach::kUnderstoodFile));
    harness->runtime().setFrameDrawer(nullptr);
    harness.reset();

    // A later run of the program does not show it again.
    game::FirstBallCoach::understoodThisRun = false;
    harness = openBatting();
    EXPECT_FALSE(harness->runtime().findIncludingInactive("Coach")->activeSelf());
    harness->runtime().setFrameDrawer(nullptr);
}

}  // namespace
