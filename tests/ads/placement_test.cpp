// Where the game places its ads, scene by scene, with the recording service.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/admanager.h"
#include "ads/fulladman.h"
#include "app/match_autoplay.h"
#include "match/match_state.h"
#include "platform/harness.h"
#include "platform/storage.h"
#include "scenes/registry.h"
#include "support/recording_ads.h"

namespace {

using Actions = std::vector<std::string>;

// What the first main menu asks for: both classes start the service, and the
// second interstitial is asked for at once.
const Actions kMenuStart{"mainmenu: initialise", "mainmenu: initialise", "mainmenu: interstitial 1 make I",
                         "mainmenu: interstitial 1 load"};

struct Placement : ::testing::Test {
    // One folder per test: CTest runs the tests of a fixture side by side.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("cricket-ad-placement-test-" + std::to_string(getpid()));
    std::unique_ptr<platform::Harness> run;
    testing_support::RecordingAds* ads = nullptr;

    void SetUp() override {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        platform::setDataDirectoryOverride(data.string());
        restart();
    }
    void TearDown() override {
        run.reset();
        game::resetMatchState();
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(data);
    }
    // A new run of the program with the recording service.
    void restart() {
        run.reset();
        game::resetMatchState();
        run = std::make_unique<platform::Harness>(7);
        auto service = std::make_unique<testing_support::RecordingAds>(&run->runtime());
        ads = service.get();
        run->runtime().setAdService(std::move(service));
        run->runtime().ads().units = platform::AdUnitIds{"B", "I"};
        scenes::registerAll(run->runtime());
    }
    platform::Harness& harness() { return *run; }

    // Loads the scene and runs a frame; the actions it caused.
    Actions enter(const std::string& scene) {
        harness().load(scene);
        EXPECT_EQ(harness().runtime().activeSceneName(), scene);
        return ads->takeActions();
    }
    // Presses a shown button and lets the scene it asks for load.
    void press(const char* name) {
        ASSERT_TRUE(harness().pressButton(name)) << name << " on " << harness().runtime().activeSceneName();
        harness().step();
    }
    // A whole match of two overs a side by the bots, from the main menu; during
    // both innings no ad may cover the game or take its presses.
    app::MatchAutoplayOptions matchOptions(app::BattingOrder order) {
        app::MatchAutoplayOptions options;
        options.overs = 2;
        options.seed = 3;
        options.order = order;
        options.print = false;
        options.afterFrame = [this](platform::Runtime& runtime) {
            const std::string& scene = runtime.activeSceneName();
            if (scene == "batting" || scene == "balling") {
                ASSERT_EQ(ads->bannersOnScreen(), 0) << "a banner over the " << scene << " innings";
                ASSERT_FALSE(ads->fullScreenAdShowing())
                    << "a full-screen ad over the " << scene << " innings";
            }
        };
        return options;
    }
    int placementObjects() {
        int count = 0;
        for (platform::GameObject* object : harness().runtime().objects()) {
            count += object->name() == "AdPlacement" && !object->destroyed() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Placement, TheMenuMakesOneAdObjectThatLivesThroughLoads) {
    EXPECT_EQ(enter("mainmenu"), kMenuStart);
    ASSERT_TRUE(game::Admanager::instance);
    ASSERT_TRUE(game::Fulladman::instance);
    game::Admanager* placement = game::Admanager::instance.get();

    EXPECT_EQ(enter("batting"), Actions{});
    EXPECT_EQ(enter("mainmenu"), Actions{}) << "the menu's second copy removes itself unstarted";
    harness().step();
    EXPECT_EQ(placementObjects(), 1);
    EXPECT_EQ(game::Admanager::instance.get(), placement);
}

TEST_F(Placement, QuickMatchBattingFirst) {
    EXPECT_EQ(enter("mainmenu"), kMenuStart);
    const app::MatchOutcome match =
        app::playQuickMatch(harness(), matchOptions(app::BattingOrder::BatFirst), nullptr);
    ASSERT_TRUE(match.finished) << match.failure;
    const std::string result = match.won ? "win: " : "loss: ";
    // Back on the main menu, the next match's quick-match screen.
    press("Play");
    EXPECT_EQ(
        ads->takeActions(),
        (Actions{"TEAMSELECT: banner 1 make B top", "TEAMSELECT: banner 1 load",  // shows on the toss too
                 "TOSS: interstitial 2 make I", "TOSS: interstitial 2 load", "batting: banner 1 destroy",
                 "Toball: banner 2 make B top", "Toball: banner 2 load",
                 "balling: banner 2 hide",  // lives on, off the screen while the innings is played
                 // The result screen first; its full-screen ad when the player leaves it. After
                 // a loss the ad waits its turn and, the screen left at once, shows over the next.
                 result + "banner 2 show",
                 match.won ? result + "interstitial 2 show" : "mainmenu: interstitial 2 show",
                 // The banner it replaces goes first, instead of staying on screen for good.
                 "TEAMSELECT: banner 2 destroy", "TEAMSELECT: banner 3 make B top",
                 "TEAMSELECT: banner 3 load"}));
    EXPECT_EQ(ads->interstitialsShown(), 1) << "one full-screen ad on " << result;
    EXPECT_EQ(ads->bannersNotDestroyed(), 1);
    ASSERT_TRUE(game::Fulladman::instance);
    EXPECT_TRUE(game::Fulladman::instance->interstitial->isLoaded()) << "kept for a later break or loss";
}

TEST_F(Placement, QuickMatchBowlingFirst) {
    EXPECT_EQ(enter("mainmenu"), kMenuStart);
    const app::MatchOutcome match =
        app::playQuickMatch(harness(), matchOptions(app::BattingOrder::BowlFirst), nullptr);
    ASSERT_TRUE(match.finished) << match.failure;
    const std::string result = match.won ? "win: " : "loss: ";
    EXPECT_EQ(ads->takeActions(),
              (Actions{"TEAMSELECT: banner 1 make B top", "TEAMSELECT: banner 1 load",
                       "TOSS: interstitial 2 make I", "TOSS: interstitial 2 load",
                       "balling: banner 1 destroy", "Tobat: interstitial 1 show",
                       // After a loss, left at once: it shows over the next screen.
                       match.won ? result + "interstitial 2 show" : "mainmenu: interstitial 2 show"}));
    EXPECT_EQ(ads->interstitialsShown(), 2);
}

TEST_F(Placement, TournamentMatch) {
    EXPECT_EQ(enter("mainmenu"), kMenuStart);
    app::MatchAutoplayOptions options = matchOptions(app::BattingOrder::BatFirst);
    options.matchLimit = 1;
    options.seed = 3;  // a match decided in its two innings (a tie goes to the eliminator)
    const app::TournamentOutcome tournament = app::playTournament(harness(), options, nullptr);
    ASSERT_EQ(tournament.matches.size(), 1u) << tournament.failure;
    ASSERT_TRUE(tournament.matches[0].finished) << tournament.matches[0].failure;
    ASSERT_FALSE(tournament.matches[0].eliminator);
    const std::string result = tournament.matches[0].won ? "win: " : "loss: ";
    ASSERT_EQ(harness().runtime().activeSceneName(), "schedule");
    press("SEC");
    EXPECT_EQ(
        ads->takeActions(),
        (Actions{// No banner was ever made: the toss destroys nothing and still asks.
                 "TOSS: interstitial 2 make I", "TOSS: interstitial 2 load", "Toball: banner 1 make B top",
                 "Toball: banner 1 load", "balling: banner 1 hide", result + "banner 1 show",
                 // After a loss, left at once, the ad shows over the next screen.
                 tournament.matches[0].won ? result + "interstitial 2 show" : "schedule: interstitial 2 show",
                 // The second match's toss clears what the first left.
                 "TOSS: banner 1 destroy", "TOSS: interstitial 3 make I", "TOSS: interstitial 3 load"}));
}

// The result screen is the player's first: its full-screen ad comes after 3 s of it, or at his
// first tap, never before; one shows, and none that has not loaded.
TEST_F(Placement, AResultScreenShowsOneFullScreenAdOnceSeenAndNoneThatHasNotLoaded) {
    struct Case {
        bool fills;
        bool tap;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.fills ? "ads load" : "nothing loads") + (c.tap ? ", tapped" : ""));
        restart();
        ads->fills = c.fills;
        enter("mainmenu");
        press("Play");
        press("REd");
        press("Yellow2");
        press("Two");
        ads->takeActions();
        // Both classes hold an interstitial when the match is lost (what the
        // second innings would load): one shows, the other keeps.
        EXPECT_EQ(enter("loss"), Actions{});
        if (c.tap) {
            harness().runFor(1.0f);
            EXPECT_EQ(ads->takeActions(), Actions{});
            harness().pointerDown({640, 360});
            harness().pointerUp({640, 360});
        } else {
            harness().runFor(static_cast<float>(game::InterstitialPlacement::kSeenSeconds) - 0.2f);
            EXPECT_EQ(ads->takeActions(), Actions{}) << "not before the result's own time";
            harness().runFor(0.4f);
        }
        EXPECT_EQ(ads->takeActions(), c.fills ? Actions{"loss: interstitial 2 show"} : Actions{});
        EXPECT_EQ(ads->interstitialsShown(), c.fills ? 1 : 0);
        EXPECT_EQ(ads->fullScreenAdShowing(), c.fills);
        EXPECT_EQ(game::Fulladman::instance->interstitial->isLoaded(), c.fills);
    }
}

}  // namespace
