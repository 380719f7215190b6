// Whole matches from the main menu through the real buttons, the bot batting and
// bowling for the player: a quick match in both orders, and a tournament played
// to its end across a restart.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/match_autoplay.h"
#include "match/match_state.h"
#include "match/score.h"
#include "match/wicketnoball.h"
#include "menus/forwarder.h"
#include "platform/harness.h"
#include "platform/storage.h"
#include "presentation/bowling_feedback.h"
#include "presentation/first_ball_coach.h"
#include "scenes/registry.h"

namespace {

class WholeMatch : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "whole-match-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        platform::setDataDirectoryOverride(directory_.string());
    }
    void TearDown() override {
        harness_.reset();
        game::resetMatchState();
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(directory_);
    }
    // A fresh run of the program on the main menu.
    platform::Harness& start(std::uint32_t seed) {
        harness_.reset();
        game::resetMatchState();
        harness_ = std::make_unique<platform::Harness>(seed);
        scenes::registerAll(harness_->runtime());
        harness_->load("mainmenu");
        return *harness_;
    }
    // The log a run writes, as text.
    template <class Play>
    std::string logOf(Play play) {
        std::FILE* file = std::tmpfile();
        play(file);
        std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
        std::rewind(file);
        text.resize(std::fread(text.data(), 1, text.size(), file));
        std::fclose(file);
        return text;
    }

    std::filesystem::path directory_;
    std::unique_ptr<platform::Harness> harness_;
};

// Scores only grow within an innings, wickets stay 0..10 and legal balls within the length.
struct Invariants {
    std::string innings;
    int runs = 0, wickets = 0;
    std::string broken;
    void check(platform::Runtime& runtime) {
        const std::string scene = runtime.activeSceneName();
        // The frame that ends an innings clears its wickets before the next scene loads.
        if ((scene != "batting" && scene != "balling") || !runtime.pendingSceneName().empty()) {
            return;
        }
        if (scene != innings) {
            innings = scene;
            runs = wickets = 0;
        }
        const int nowRuns = scene == "batting" ? game::score::scorevalue : game::Aiscore::scorevalue;
        const int nowWickets =
            game::Wicketnoball::instance ? game::Wicketnoball::instance->countwick : wickets;
        if ((nowRuns < runs || nowWickets < wickets || nowWickets > 10) && broken.empty()) {
            broken = scene + ": " + std::to_string(runs) + "/" + std::to_string(wickets) + " became " +
                     std::to_string(nowRuns) + "/" + std::to_string(nowWickets);
        }
        runs = nowRuns;
        wickets = nowWickets;
    }
};

TEST_F(WholeMatch, QuickMatchFromTheMainMenuToTheResultInBothOrders) {
    for (const app::BattingOrder order : {app::BattingOrder::BatFirst, app::BattingOrder::BowlFirst}) {
        const bool batFirst = order == app::BattingOrder::BatFirst;
        SCOPED_TRACE(batFirst ? "bat first" : "bowl first");
        Invariants invariants;
        app::MatchAutoplayOptions options;
        options.seed = 21;
        options.order = order;
        options.afterFrame = [&](platform::Runtime& runtime) { invariants.check(runtime); };
        app::MatchOutcome outcome;
        game::FirstBallCoach::understoodThisRun = false;
        game::BowlingCoach::understoodThisRun = false;
        const std::string log =
            logOf([&](std::FILE* out) { outcome = app::playQuickMatch(start(21), options, out); });
        ASSERT_TRUE(outcome.finished) << outcome.failure << "\n" << log;
        EXPECT_EQ(invariants.broken, "");
        EXPECT_EQ(outcome.playerBattedFirst, batFirst);
        ASSERT_EQ(outcome.innings.size(), 2u);
        EXPECT_EQ(outcome.innings[0].playerBatting, batFirst);
        EXPECT_EQ(outcome.innings[1].playerBatting, !batFirst);
        const auto& first = outcome.innings[0];
        const auto& second = outcome.innings[1];
        for (const auto& line : outcome.innings) {
            EXPECT_LE(line.balls, 12);
            EXPECT_LE(line.wickets, 10);
        }
        // The chase stops the moment it passes the target; otherwise the innings runs its length.
        const bool chased = second.runs > first.runs;
        if (!chased) {
            EXPECT_TRUE(second.balls == 12 || second.wickets == 10) << log;
        }
        // The side batting second wins only by passing the total; level is a tie.
        if (second.runs == first.runs) {
            EXPECT_TRUE(outcome.tied) << log;
        } else {
            EXPECT_EQ(outcome.won, batFirst ? !chased : chased) << log;
        }
        EXPECT_EQ(harness_->runtime().activeSceneName(), "mainmenu");
        EXPECT_EQ(game::score::scorevalue, 0);
        EXPECT_NE(log.find("result: "), std::string::npos);
        // The log ends with both innings' cards; the match would not have finished had
        // either not added up to its total.
        EXPECT_NE(log.find("scorecard: "), std::string::npos);
        EXPECT_NE(log.find("scorecard: ", log.find("scorecard: ") + 1), std::string::npos);
        EXPECT_EQ(log.find("scorecard: "), log.find('\n', log.find("result: ")) + 1);

        // Same seed, same match, by a player as new to the game as the first time
        // (the first-ball coach held up the first ball then: once he has read it,
        // the run-ups come at other moments).
        game::FirstBallCoach::understoodThisRun = false;
        game::BowlingCoach::understoodThisRun = false;
        const std::string again =
            logOf([&](std::FILE* out) { app::playQuickMatch(start(21), options, out); });
        EXPECT_EQ(again, log);
    }
}

TEST_F(WholeMatch, TheBotPlaysATournamentToItsEndAcrossARestart) {
    app::MatchAutoplayOptions options;
    options.seed = 8;
    options.matchLimit = 2;
    const app::TournamentOutcome before = app::playTournament(start(8), options, nullptr);
    ASSERT_EQ(before.failure, "");
    ASSERT_EQ(before.matches.size(), 2u);
    EXPECT_EQ(before.level, 2);
    int wins = 0;
    for (const auto& match : before.matches) {
        wins += match.won ? 1 : 0;
    }
    EXPECT_EQ(before.wins, wins);

    // A second run continues at the saved match with the saved wins.
    options.resume = true;
    options.matchLimit = 0;
    const app::TournamentOutcome after = app::playTournament(start(9), options, nullptr);
    ASSERT_EQ(after.failure, "");
    ASSERT_FALSE(after.matches.empty());
    EXPECT_EQ(after.matches.front().level, 3);
    for (const auto& match : after.matches) {
        wins += match.won ? 1 : 0;
    }
    EXPECT_EQ(after.wins, wins);
    // Played in order to the end: out after five group matches with 2 wins or fewer, or after a lost
    // knock-out.
    const int played = static_cast<int>(before.matches.size() + after.matches.size());
    EXPECT_EQ(after.level, played);
    EXPECT_TRUE(after.out || after.champion);
    if (after.champion) {
        EXPECT_EQ(played, 7);
        EXPECT_EQ(after.wins, wins);
        EXPECT_TRUE(after.matches.back().won);
    } else if (played == 5) {
        EXPECT_LE(wins, 2);
    } else {
        EXPECT_GE(played, 6);
        EXPECT_FALSE(after.matches.back().won);
    }
}

}  // namespace
