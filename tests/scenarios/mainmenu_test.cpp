// The main menu opens the game: it carries the settings object into every later
// scene and starts a batting match of the chosen length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "match/match_state.h"
#include "match/over.h"
#include "match/transfervalue.h"
#include "menus/forwarder.h"
#include "platform/harness.h"
#include "platform/storage.h"
#include "scenes/registry.h"

namespace {

struct MainMenu : ::testing::Test {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "cricket-mainmenu-test";
    void SetUp() override {
        std::filesystem::create_directories(data);
        platform::setDataDirectoryOverride(data.string());
        game::resetMatchState();
    }
    void TearDown() override {
        game::resetMatchState();
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(data);
    }
};

TEST_F(MainMenu, EachLengthStartsABattingMatchOfThatLength) {
    struct Case {
        const char* button;
        int balls;
    };
    for (const Case& c : {Case{"Two", 12}, Case{"Five", 30}, Case{"Ten", 60}}) {
        SCOPED_TRACE(c.button);
        platform::Harness harness(3);
        scenes::registerAll(harness.runtime());
        harness.load("mainmenu");
        ASSERT_TRUE(game::Forwarder::instance);
        game::Forwarder* settings = game::Forwarder::instance.get();
        // A flag left from an earlier match is cleared by passing the menu.
        game::Over::bals = true;
        harness.step();
        EXPECT_FALSE(game::Over::bals);

        ASSERT_TRUE(harness.pressButton(c.button));
        harness.step(2);
        EXPECT_EQ(harness.runtime().activeSceneName(), "batting");
        EXPECT_EQ(game::Over::overs, c.balls);
        EXPECT_EQ(game::Forwarder::instance.get(), settings);  // it survived the load
        game::resetMatchState();
    }
}

TEST_F(MainMenu, QuitAsksTheProgramToEnd) {
    platform::Harness harness(3);
    scenes::registerAll(harness.runtime());
    harness.load("mainmenu");
    EXPECT_FALSE(harness.runtime().quitRequested());
    ASSERT_TRUE(harness.pressButton("Quit"));
    EXPECT_TRUE(harness.runtime().quitRequested());
}

}  // namespace
