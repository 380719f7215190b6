// The monkey's rules catch what they are for, in the real scene "batting", and a
// short monkey run over scenes of the game finds nothing broken.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "app/monkey.h"
#include "match/score.h"
#include "match/scoreboard.h"
#include "platform/storage.h"
#include "support/innings_fixture.h"

namespace {

// One watch serves the whole test, so a later watchFor() compares against values seen in an
// earlier one; a drop in score or wickets can only be noticed that way.
class MonkeyRules : public testing_support::BattingSceneTest {
  protected:
    // Runs frames through the watch until it reports, or `seconds` of frames pass.
    std::string watchFor(float seconds) {
        const int frames = harness().framesIn(seconds);
        for (int i = 0; i < frames; ++i) {
            // Stepping before checking gives a value changed between two calls one frame in the
            // scene before the watch first sees it.
            harness().step();
            const std::string broken = watch_.check(harness(), options_);
            if (!broken.empty()) {
                return broken;
            }
        }
        return {};
    }
    app::InvariantWatch watch_;
    app::MonkeyOptions options_;
};

TEST_F(MonkeyRules, EachBrokenRuleIsReported) {
    struct Case {
        const char* name;
        std::function<void(MonkeyRules&)> breakIt;
        // A fragment of the expected message, matched with find(), so the rest of the wording is
        // free to change.
        const char* report;
    };
    const Case cases[] = {
        {"score falls", [](MonkeyRules&) { game::score::scorevalue -= 3; }, "the score fell"},
        {"eleventh wicket", [](MonkeyRules&) { game::Wicketnoball::instance->countwick = 11; },
         "wickets at 11"},
        {"wicket taken back", [](MonkeyRules&) { game::Wicketnoball::instance->countwick -= 1; },
         "wickets fell"},
        {"too many balls", [](MonkeyRules&) { game::ControllerScript::instance->fstdigit = 9; },
         "above the innings' length"},
        {"ball at NaN",
         [](MonkeyRules&) {
             game::ControllerScript::instance->transform().setPosition(
                 platform::Vec3(std::numeric_limits<float>::quiet_NaN()));
         },
         "not a number"},
        {"ball gone far away",
         [](MonkeyRules&) {
             // The position is finite, 200000 units down the pitch, so this case exercises the
             // distance rule and not the NaN one.
             game::ControllerScript::instance->transform().setPosition(platform::Vec3(0, 0, 2e5f));
         },
         "ran away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // A new watch forgets the last case. Otherwise the 11 wickets left by "eleventh wicket",
        // followed by the 2 set below, could pass for a wicket taken back.
        watch_ = app::InvariantWatch();
        loadBatting();
        // Starting above zero leaves room to fall: 5 becomes 2 and 2 wickets become 1, so the
        // values stay plausible and the drop itself is what gets reported.
        game::score::scorevalue = 5;
        game::Wicketnoball::instance->countwick = 2;
        // This quiet second shows that the untouched scene breaks no rule, and lets the watch
        // record 5 and 2 before the case changes them.
        ASSERT_EQ(watchFor(1.0f), "");
        c.breakIt(*this);
        EXPECT_NE(watchFor(0.1f).find(c.report), std::string::npos);
    }
}

TEST_F(MonkeyRules, ADeliveryNobodySettlesIsReportedAfterAMinute) {
    loadBatting();
    // With the keeper and fielders inactive, nobody can take the ball and settle the delivery.
    clearTheField();
    ASSERT_TRUE(runUntilReleased());
    EXPECT_EQ(game::deliveryPhase(runtime()), game::DeliveryPhase::inFlight);
    ASSERT_TRUE(ballDiesBehindTheStumps());
    // The reset is offered, but nobody presses it.
    const double since = now();
    // Earlier frames were stepped without the watch, so the minute is measured from here and not
    // from the release. Seventy seconds leaves ten to spare.
    const std::string report = watchFor(70.0f);
    EXPECT_NE(report.find("unsettled"), std::string::npos) << report;
    EXPECT_NEAR(now() - since, 60.0, 2.0);
}

TEST_F(MonkeyRules, TheDeliveryPhasesInOrder) {
    loadBatting();
    // A fresh innings begins in the same phase that each settled delivery returns to, so the test
    // walks one full cycle.
    EXPECT_EQ(game::deliveryPhase(runtime()), game::DeliveryPhase::reset);
    ASSERT_TRUE(harness().runUntil(
        [&] { return game::deliveryPhase(runtime()) == game::DeliveryPhase::waiting; }, 6));
    ASSERT_TRUE(runUntilReleased());
    EXPECT_EQ(game::deliveryPhase(runtime()), game::DeliveryPhase::inFlight);
    // Unplayed, the keeper takes it: decided, and reset two seconds later.
    ASSERT_TRUE(harness().runUntil(
        [&] { return game::deliveryPhase(runtime()) == game::DeliveryPhase::settling; }, 3));
    ASSERT_TRUE(
        harness().runUntil([&] { return game::deliveryPhase(runtime()) == game::DeliveryPhase::reset; }, 3));
    // The unplayed ball counts as one legal ball and costs no wicket; the length is in balls, two
    // overs of six.
    const auto board = game::readScoreboard(runtime());
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(board->legalBalls, 1);
    EXPECT_EQ(board->length, 12);
    EXPECT_EQ(board->wickets, 0);
}

TEST(MonkeyRun, AScreenWithNothingToPressIsADeadEnd) {
    platform::Harness harness;
    harness.runtime().registerScene("blank",
                                    [](platform::Runtime& runtime) { runtime.createObject("Backdrop"); });
    harness.load("blank");
    app::InvariantWatch watch;
    app::MonkeyOptions options;
    std::string report;
    // The loop stops at the first report; if forty seconds pass without one, the string stays
    // empty and the search below fails.
    for (int i = 0; i < harness.framesIn(40) && report.empty(); ++i) {
        harness.step();
        report = watch.check(harness, options);
    }
    EXPECT_NE(report.find("no way out"), std::string::npos) << report;
}

TEST(MonkeyRun, AShortRunOverTheGamesScenesBreaksNothing) {
    app::MonkeyOptions options;
    options.events = 12;
    options.seed = 7;
    options.scenes = {"mainmenu", "batting"};
    const app::MonkeyResult result = app::runMonkey(options, nullptr);
    EXPECT_TRUE(result.ok) << result.violation;
    EXPECT_EQ(result.scenesVisited, 2);
    // Two scenes with 12 events each make 24, so the run must take more frames than events.
    EXPECT_GT(result.frames, 2 * 12);
}

}  // namespace

namespace {

TEST(MonkeyRun, TheWalkFromTheMainMenuFollowsTheScreensIntoAMatch) {
    // mkdtemp() writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/monkey-walk-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    platform::setDataDirectoryOverride(pattern);
    app::MonkeyOptions options;
    options.events = 1;
    options.seed = 3;
    options.scenes = {"mainmenu"};
    options.menuWalk = 60;
    const app::MonkeyResult result = app::runMonkey(options, nullptr);
    // The override outlives this test's objects, so it is cleared before the directory it names is
    // deleted.
    platform::setDataDirectoryOverride("");
    std::filesystem::remove_all(pattern);
    EXPECT_TRUE(result.ok) << result.violation;
    const auto reached = [&](const char* scene) {
        return std::find(result.walked.begin(), result.walked.end(), scene) != result.walked.end();
    };
    // Only the screens' own buttons lead there: the main menu, the setup, the toss, an innings.
    EXPECT_TRUE(reached("mainmenu") && reached("TOSS")) << testing::PrintToString(result.walked);
    // Either innings will do, since the toss can lead to batting or bowling first.
    EXPECT_TRUE(reached("batting") || reached("balling")) << testing::PrintToString(result.walked);
}

}  // namespace
