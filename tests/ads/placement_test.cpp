// Where the game places its ads, scene by scene, with the recording service.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/admanager.h"
#include "ads/fulladman.h"
#include "match/match_state.h"
#include "platform/harness.h"
#include "platform/storage.h"
#include "scenes/registry.h"
#include "support/recording_ads.h"

namespace {

using Actions = std::vector<std::string>;

struct Placement : ::testing::Test {
    // One folder per test: CTest runs the tests of a fixture side by side.
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("cricket-ad-placement-test-" + std::to_string(getpid()));
    platform::Harness harness{7};
    testing_support::RecordingAds* ads = nullptr;

    void SetUp() override {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        platform::setDataDirectoryOverride(data.string());
        game::resetMatchState();
        auto service = std::make_unique<testing_support::RecordingAds>();
        ads = service.get();
        harness.runtime().setAdService(std::move(service));
        harness.runtime().ads().units = platform::AdUnitIds{"B", "I"};
        scenes::registerAll(harness.runtime());
    }
    void TearDown() override {
        game::resetMatchState();
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(data);
    }

    // Loads the scene and runs a frame; the actions it caused.
    Actions enter(const std::string& scene) {
        harness.load(scene);
        EXPECT_EQ(harness.runtime().activeSceneName(), scene);
        return ads->takeActions();
    }
    int placementObjects() const {
        int count = 0;
        for (platform::GameObject* object : const_cast<platform::Harness&>(harness).runtime().objects()) {
            count += object->name() == "AdPlacement" && !object->destroyed() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Placement, TheMenuMakesOneAdObjectThatLivesThroughLoads) {
    EXPECT_EQ(enter("mainmenu"), (Actions{"initialise", "initialise", "interstitial 1 make I", "interstitial 1 load"}));
    ASSERT_TRUE(game::Admanager::instance);
    ASSERT_TRUE(game::Fulladman::instance);
    game::Admanager* placement = game::Admanager::instance.get();

    EXPECT_EQ(enter("batting"), Actions{});
    EXPECT_EQ(enter("mainmenu"), Actions{}) << "the menu's second copy removes itself unstarted";
    harness.step();
    EXPECT_EQ(placementObjects(), 1);
    EXPECT_EQ(game::Admanager::instance.get(), placement);
}

}  // namespace
