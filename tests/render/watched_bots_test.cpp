// The bots watched in a window: a quick match whose frames are drawn by the real
// renderer as the bots play (replays and all) ends as the same seed does headless,
// with the same log; and a replay's picture as the renderer draws it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/match_autoplay.h"
#include "match/match_state.h"
#include "platform/harness.h"
#include "platform/replay_picture.h"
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

namespace {

using ReplayDrawing = testing_support::OffscreenRenderTest;

// A replay is drawn from its own camera out of its recorded poses, and an lbw's path over it.
TEST_F(ReplayDrawing, ThePictureComesFromTheRecordedPosesAndThePathIsDrawnOverIt) {
    game::resetMatchState();
    platform::Harness harness(3);
    scenes::registerAll(harness.runtime());
    harness.load("batting");
    platform::Runtime& runtime = harness.runtime();
    // Every object where it stands now.
    platform::ReplayPicture picture;
    for (platform::GameObject* object : runtime.objects()) {
        picture.poses[object->serial()] = {object->transform().localToWorldMatrix(),
                                           object->activeInHierarchy()};
    }
    picture.cameraPosition = platform::Vec3(44, 5, 9);
    picture.cameraTarget = platform::Vec3(0, 0.6f, 17);
    picture.fieldOfView = 20;
    picture.path = {platform::Vec3(0, 0.3f, 12), platform::Vec3(0, 0.3f, 15),
                    platform::Vec3(0, 0.25f, 18.6f)};
    picture.pathColour = platform::Color{1, 0, 1, 1};
    const auto magenta = [&] {
        int width = 0, height = 0;
        const std::vector<std::uint8_t> pixels = renderer_->readPixels(width, height);
        int count = 0;
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
            count += pixels[i] > 200 && pixels[i + 1] < 60 && pixels[i + 2] > 200;
        }
        return count;
    };
    renderer_->drawFrame(runtime);
    const int live = magenta();
    runtime.setReplayPicture(&picture);
    renderer_->drawFrame(runtime);
    EXPECT_GT(magenta(), live + 500);
    // Nothing recorded, nothing drawn: the picture is the replay's, not the live scene's.
    picture.poses.clear();
    picture.path.clear();
    renderer_->drawFrame(runtime);
    EXPECT_EQ(renderer_->lastFrame().cameras, 1);
    runtime.setReplayPicture(nullptr);
    game::resetMatchState();
}

}  // namespace
