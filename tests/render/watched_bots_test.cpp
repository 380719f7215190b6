// The bots watched in a window: a quick match whose frames are drawn by the real
// renderer as the bots play (replays and all) ends as the same seed does headless,
// with the same log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/match_autoplay.h"
#include "match/match_state.h"
#include "platform/harness.h"
#include "platform/storage.h"
#include "scenes/registry.h"
#include "support/offscreen_renderer.h"

namespace {

class WatchedBots : public testing_support::OffscreenRenderTest {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "watched-bots-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        platform::setDataDirectoryOverride(directory_.string());
    }
    void TearDown() override {
        platform::Harness::afterEveryFrame() = nullptr;
        game::resetMatchState();
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(directory_);
    }
    std::string playedLog(std::uint32_t seed) {
        game::resetMatchState();
        platform::Harness harness(seed);
        scenes::registerAll(harness.runtime());
        harness.load("mainmenu");
        app::MatchAutoplayOptions options;
        options.seed = seed;
        std::FILE* file = std::tmpfile();
        const app::MatchOutcome outcome = app::playQuickMatch(harness, options, file);
        EXPECT_TRUE(outcome.finished) << outcome.failure;
        std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
        std::rewind(file);
        text.resize(std::fread(text.data(), 1, text.size(), file));
        std::fclose(file);
        return text;
    }
    std::filesystem::path directory_;
};

TEST_F(WatchedBots, AMatchDrawnAsItPlaysEndsAsItDoesHeadless) {
    const std::string headless = playedLog(3);
    int drawn = 0, replayDrawn = 0;
    // One frame in 80 drawn keeps the test short; every frame is still watched, as in a window.
    platform::Harness::afterEveryFrame() = [&](platform::Runtime& runtime) {
        runtime.setPresented(true);
        static long frame = 0;
        if (++frame % 80 == 0) {
            renderer_->drawFrame(runtime);
            ++drawn;
            replayDrawn += runtime.replayPicture() != nullptr;
        }
    };
    const std::string watched = playedLog(3);
    platform::Harness::afterEveryFrame() = nullptr;
    EXPECT_EQ(watched, headless);
    EXPECT_GT(drawn, 50);
    // The replays were on the screen, drawn from their own camera, and changed nothing.
    EXPECT_GE(replayDrawn, 1);
}

}  // namespace
