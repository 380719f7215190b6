// Whole innings of the real scene "balling" bowled by the bowling bot through the
// pointer: every delivery settles by itself, the counts stay consistent frame by
// frame, the innings ends in the break, and the same seed plays the same innings.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/bowling_bot.h"
#include "bowling/ball.h"
#include "bowling/ball_controller.h"
#include "match/match_state.h"
#include "match/over.h"
#include "match/score.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "platform/runtime.h"

namespace {

struct Watch {
    int lastRuns = 0;
    int lastWickets = 0;
    int lastBalls = 0;
    bool wasThrown = false;
    int releases = 0;
    int resets = 0;
    int violations = 0;
    std::string firstViolation;
};

void note(Watch& watch, const char* what) {
    if (watch.violations++ == 0) {
        watch.firstViolation = what;
    }
}

TEST(BallingInnings, ATwoOverBotInningsSettlesEveryDeliveryByItselfAndAsksForTobat) {
    Watch watch;
    app::BallingSimulationOptions options;
    options.overs = 2;
    options.skill = 1.0f;
    options.seed = 11;
    options.printBalls = false;
    options.afterFrame = [&watch](platform::Runtime& runtime) {
        // The frame that ends the innings clears its counts as it asks for the break.
        if (runtime.activeSceneName() != "balling" || !runtime.pendingSceneName().empty()) {
            return;
        }
        auto* ball = game::BallController::instance.get();
        auto* umpire = game::Wicketnoball::instance.get();
        if (!ball || !umpire || !game::Over::instance) {
            return;
        }
        const int balls = ball->fstdigit * 6 + ball->teover;
        if (game::Aiscore::scorevalue < watch.lastRuns) {
            note(watch, "the computer's score went down");
        }
        if (umpire->countwick < watch.lastWickets || umpire->countwick > 10) {
            note(watch, "the wickets went down or past ten");
        }
        if (balls < watch.lastBalls || balls > 12 || balls > game::Over::instance->ovrs) {
            note(watch, "the over display ran back, past the innings or ahead of the balls bowled");
        }
        // Offered only while the bowler holds the returned ball, never as a fallback.
        if (ball->retbu && ball->retbu->activeSelf() && game::ball::instance &&
            glm::distance(game::ball::instance->transform().position(), ball->transform().position()) >=
                game::ball::kReach) {
            note(watch, "the manual reset was offered");
        }
        watch.lastRuns = game::Aiscore::scorevalue;
        watch.lastWickets = umpire->countwick;
        watch.lastBalls = balls;
        if (ball->isBallThrown && !watch.wasThrown) {
            ++watch.releases;
        }
        if (!ball->isBallThrown && watch.wasThrown) {
            ++watch.resets;
        }
        watch.wasThrown = ball->isBallThrown;
    };
    const auto summaries = app::simulateBallingInnings(options, stdout);
    ASSERT_EQ(summaries.size(), 1u);
    const app::InningsSummary& innings = summaries[0];
    EXPECT_EQ(watch.violations, 0) << watch.firstViolation;
    EXPECT_FALSE(innings.timedOut);
    EXPECT_EQ(innings.manualResets, 0);
    EXPECT_EQ(innings.endedIn, "Tobat");
    EXPECT_TRUE(game::Over::bals);
    EXPECT_EQ(game::Tosss::which, 3);
    // Every delivery released was reset, but the last one if the tenth wicket ended the innings on it.
    EXPECT_GE(watch.resets, watch.releases - 1);
    EXPECT_GE(watch.releases, 12);
    EXPECT_TRUE(innings.balls == 12 || innings.wickets == 10) << innings.balls << " balls";
    EXPECT_EQ(innings.runs, game::Aiscore::scorevalue);
    EXPECT_GT(innings.connected, 0);
    game::resetMatchState();
}

TEST(BallingInnings, SameSeedSameInnings) {
    app::BallingSimulationOptions options;
    options.overs = 2;
    options.seed = 5;
    options.skill = 0.5f;
    std::string logs[2];
    for (std::string& log : logs) {
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&text, &size);
        ASSERT_NE(out, nullptr);
        app::simulateBallingInnings(options, out);
        std::fclose(out);
        log.assign(text, size);
        std::free(text);
        game::resetMatchState();
    }
    EXPECT_FALSE(logs[0].empty());
    EXPECT_EQ(logs[0], logs[1]);
}

}  // namespace
