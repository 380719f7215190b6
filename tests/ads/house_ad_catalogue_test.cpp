// What the game's own ads promote, by what the player has used, and what they may look like.
#include "ads/house_ad_catalogue.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

#include "menus/forwarder.h"
#include "platform/harness.h"
#include "platform/settings.h"
#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own empty data directory, so the usage flags it sets neither come from nor
// end up in a player's real settings.
class HouseAdCatalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs the
        // string's own writable buffer, and the final path can be read only after the call.
        std::string pattern = (fs::temp_directory_path() / "house-ads-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        platform::setDataDirectoryOverride(directory_.string());
        // Settings are one object for the whole process; they are read again after the directory
        // changes, or values from an earlier test would still be there.
        platform::Settings::current().reload();
    }
    void TearDown() override {
        platform::setDataDirectoryOverride("");
        fs::remove_all(directory_);
    }
    // The headings the ads turn through.
    std::set<std::string> headings() {
        std::set<std::string> seen;
        // Six turns go round a rotation of one or two ads several times. The set drops repeats and
        // order, so the tests say which ads appear and not when.
        for (int turn = 0; turn < 6; ++turn) {
            seen.insert(game::houseAdFor(turn).heading);
        }
        return seen;
    }
    fs::path directory_;
};

// Checks the choice from three inputs: two stored usage flags and whether a tournament is in
// progress.
TEST_F(HouseAdCatalogue, WhatThePlayerHasNotUsedElseTheOtherMode) {
    platform::Harness harness{1};
    // The reference points into the harness's runtime, which has to outlive it.
    auto& progress = harness.runtime().createObject("Forwarder").addComponent<game::Forwarder>();
    harness.step();
    struct Case {
        bool usedTournament, usedTutorial, inTournament;
        std::set<std::string> expected;
    };
    // The tutorial is promoted until it has been used, and the tournament until it has been used
    // or is being played. When neither remains, the ad falls back to the mode the player is not
    // in: the tournament from outside it, PLAY NOW from within.
    const Case cases[] = {
        {false, false, false, {"TOURNAMENT", "HOW TO PLAY"}},
        {false, false, true, {"HOW TO PLAY"}},  // never the tournament to one who is in it
        {true, false, false, {"HOW TO PLAY"}},
        {false, true, false, {"TOURNAMENT"}},
        {true, true, false, {"TOURNAMENT"}},
        {true, true, true, {"PLAY NOW"}},
        {false, true, true, {"PLAY NOW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usedTournament) + std::to_string(c.usedTutorial) +
                     std::to_string(c.inTournament));
        auto& settings = platform::Settings::current();
        // All three inputs are written in every case, so none carries over from the case before.
        settings.setFlag(game::kUsedTournamentSetting, c.usedTournament);
        settings.setFlag(game::kUsedTutorialSetting, c.usedTutorial);
        progress.Cup = c.inTournament;
        EXPECT_EQ(headings(), c.expected);
    }
}

TEST_F(HouseAdCatalogue, UsesAreKeptAcrossRunsAndNoPictureIsAGameSignal) {
    game::noteTutorialOpened();
    game::noteTournamentStarted();
    // Stands in for a new run: the flags must come back from what was stored. The false default
    // below means that a flag which was not saved fails the test.
    platform::Settings::current().reload();
    EXPECT_TRUE(platform::Settings::current().flag(game::kUsedTutorialSetting, false));
    EXPECT_TRUE(platform::Settings::current().flag(game::kUsedTournamentSetting, false));
    // Both flag states are tried because they change which ads come up, and each of those ads
    // needs a picture that passes.
    for (const bool used : {false, true}) {
        platform::Settings::current().setFlag(game::kUsedTutorialSetting, used);
        platform::Settings::current().setFlag(game::kUsedTournamentSetting, used);
        for (int turn = 0; turn < 4; ++turn) {
            const std::string picture = game::houseAdFor(turn).picture;
            EXPECT_FALSE(picture.empty());
            // Another starts-with test: the picture's name must not begin with this prefix.
            EXPECT_EQ(picture.rfind("banner-", 0), std::string::npos) << picture;  // FOUR, SIX, OUT, WIDE...
        }
    }
}

}  // namespace
