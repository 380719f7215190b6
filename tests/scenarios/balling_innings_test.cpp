// Whole innings of the real scene "balling" bowled by the bowling bot through the
// pointer: every delivery settles by itself, the counts stay consistent frame by
// frame, the innings ends in the break, and the same seed plays the same innings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/bowling_bot.h"
#include "bowling/ball.h"
#include "bowling/ball_controller.h"
#include "bowling/manager.h"
#include "match/match_state.h"
#include "match/over.h"
#include "match/score.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "platform/runtime.h"
#include "scenes/balling.h"

namespace {

// Plays whole innings through app::simulateBallingInnings and judges them twice: frame by frame in
// the afterFrame callback, then by the returned summary, the log or counters the callback kept. A
// callback sees only the present state, so the tests remember the previous frame and read a
// release as isBallThrown turning true and a reset as it turning false. Score, wickets and overs
// live in globals, so resetMatchState follows a played innings to keep its state out of the next.
// The last test plays nothing and only checks how a pinned delivery is parsed.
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

// Counts every violation but keeps only the first message, since later ones often follow from it.
// The test asserts once after the innings instead of failing on frame after frame.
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
        // Completed overs and the balls of the current one become a single number that can only
        // grow: 1 over and 3 balls is 9, and 2 overs is 12, the cap tested below.
        const int balls = ball->fstdigit * 6 + ball->teover;
        if (game::Aiscore::scorevalue < watch.lastRuns) {
            note(watch, "the computer's score went down");
        }
        if (umpire->countwick < watch.lastWickets || umpire->countwick > 10) {
            note(watch, "the wickets went down or past ten");
        }
        // The display may lag behind ovrs while a ball is in play, but it must not lead it.
        if (balls < watch.lastBalls || balls > 12 || balls > game::Over::instance->ovrs) {
            note(watch, "the over display ran back, past the innings or ahead of the balls bowled");
        }
        // Offered only while the bowler holds the returned ball, never as a fallback.
        if (ball->retbu && ball->retbu->activeSelf() && game::ball::instance &&
            glm::distance(game::ball::instance->transform().position(), ball->transform().position()) >=
                game::ball::kReach) {
            note(watch, "the manual reset was offered");
        }
        // The baselines move on even after a violation, so a single drop is noted once and not
        // again on each later frame.
        watch.lastRuns = game::Aiscore::scorevalue;
        watch.lastWickets = umpire->countwick;
        watch.lastBalls = balls;
        if (ball->isBallThrown && !watch.wasThrown) {
            ++watch.releases;
        }
        if (!ball->isBallThrown && watch.wasThrown) {
            ++watch.resets;
        }
        // Updated last, because both edge checks above need the previous frame's value.
        watch.wasThrown = ball->isBallThrown;
    };
    const auto summaries = app::simulateBallingInnings(options, stdout);
    ASSERT_EQ(summaries.size(), 1u);
    const app::InningsSummary& innings = summaries[0];
    EXPECT_EQ(watch.violations, 0) << watch.firstViolation;
    EXPECT_FALSE(innings.timedOut);
    EXPECT_EQ(innings.manualResets, 0);
    EXPECT_EQ(innings.endedIn, "Tobat");
    // These are the values the batting scene's chase tests start from: the match now stands at the
    // player's reply.
    EXPECT_TRUE(game::Over::bals);
    EXPECT_EQ(game::Tosss::which, 3);
    // Every delivery released was reset, but the last one if the tenth wicket ended the innings on it.
    EXPECT_GE(watch.resets, watch.releases - 1);
    // A lower bound, because a wide is released and reset without counting as a ball.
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
        // open_memstream sets the text and size reliably only once the stream is flushed or
        // closed, so the close comes before the copy. The buffer is malloc'd and must be freed
        // here.
        std::fclose(out);
        log.assign(text, size);
        std::free(text);
        // Inside the loop, so that the second run starts from the same match state as the first.
        game::resetMatchState();
    }
    // Two empty logs would also compare equal.
    EXPECT_FALSE(logs[0].empty());
    EXPECT_EQ(logs[0], logs[1]);
}

// `--bowl-at` pins every delivery: the bot puts the marker on the spot (within
// its aim), sets the type and the speed, whatever the innings does.
TEST(BallingInnings, APinnedDeliveryIsBowledAtItsSpotEveryBall) {
    app::BallingSimulationOptions options;
    options.overs = 2;
    options.seed = 3;
    options.printBalls = false;
    std::string error;
    ASSERT_TRUE(app::parseBowlAt("-0.8,16.5,2,150", options.pinnedPlan, error)) << error;
    // Parsing only fills in the plan; this flag is set separately.
    options.pinned = true;
    int releases = 0, offSpot = 0;
    bool wasThrown = false;
    options.afterFrame = [&](platform::Runtime&) {
        auto* ball = game::BallController::instance.get();
        if (!ball) {
            return;
        }
        if (ball->isBallThrown && !wasThrown) {
            ++releases;
            const bool there = std::abs(ball->targetPosition.x + 0.8f) < 0.1f &&
                               std::abs(ball->targetPosition.z - 16.5f) < 0.1f;
            // Adds 0 when spot, type and speed all match, otherwise 1. ballSpeed is in game units,
            // so 150 km/h, the top of the range, shows as just under 28 or more.
            offSpot += there && ball->ballType == 2 && ball->ballSpeed > 27.9f ? 0 : 1;
        }
        wasThrown = ball->isBallThrown;
    };
    app::simulateBallingInnings(options, stdout);
    EXPECT_GE(releases, 12);
    // Proves something only together with the release count above, as no releases would also give
    // 0.
    EXPECT_EQ(offSpot, 0);
    game::resetMatchState();
}

// The speed asked of `--bowl-at` is the one the speed reading shows and the ball is
// bowled at, between the slider's ends as well as at them.
TEST(BallingInnings, APinnedSpeedIsTheOneBowled) {
    for (const float kmph : {100.0f, 122.5f, 140.0f}) {
        SCOPED_TRACE(kmph);
        app::BallingSimulationOptions options;
        options.overs = 1;
        options.seed = 4;
        options.printBalls = false;
        std::string error;
        ASSERT_TRUE(app::parseBowlAt("0,15,0," + std::to_string(kmph), options.pinnedPlan, error)) << error;
        options.pinned = true;
        namespace scene = scenes::balling;
        // The fraction of the way along the km/h range, applied next to the in-game range. With
        // ends of 95 and 150, 122.5 gives 27.5 / 55 = 0.5, halfway.
        const float along = (kmph - scene::kMinimumBallSpeedKmph) /
                            (scene::kMaximumBallSpeedKmph - scene::kMinimumBallSpeedKmph);
        const float inGame =
            scene::kMinimumBallSpeed + along * (scene::kMaximumBallSpeed - scene::kMinimumBallSpeed);
        int releases = 0;
        bool wasThrown = false;
        options.afterFrame = [&](platform::Runtime&) {
            auto* ball = game::BallController::instance.get();
            if (!ball) {
                return;
            }
            if (ball->isBallThrown && !wasThrown) {
                ++releases;
                EXPECT_NEAR(ball->ballSpeed, inGame, 0.02f);
                // Guards the dereference below; a failure here leaves the callback, not the test.
                ASSERT_NE(game::Manager::instance, nullptr);
                EXPECT_NEAR(game::Manager::instance->realWorldBallSpeed, kmph, 0.1f);
            }
            wasThrown = ball->isBallThrown;
        };
        app::simulateBallingInnings(options, stdout);
        EXPECT_GE(releases, 6);
        game::resetMatchState();
    }
}

TEST(BallingInnings, BowlAtRefusesSpotsOutsideTheControlsWithTheBounds) {
    app::BowlingBot::Plan plan;
    std::string error;
    ASSERT_TRUE(app::parseBowlAt("1,12,1,95", plan, error)) << error;
    EXPECT_EQ(plan.type, 1);
    // The plan holds speed as a fraction of the range, so 95 km/h is 0 and 150 is 1.
    EXPECT_FLOAT_EQ(plan.speed, 0.0f);
    ASSERT_TRUE(app::parseBowlAt("-1,18.5,0,150", plan, error)) << error;
    EXPECT_FLOAT_EQ(plan.speed, 1.0f);
    // Values just past each bound, then too few and too many fields, text, nan and nothing. Nan
    // needs its own case because it compares false with both bounds.
    for (const char* bad :
         {"1.1,14,0,120", "0,11.9,0,120", "0,18.6,0,120", "0,14,3,120", "0,14,-1,120", "0,14,0,94",
          "0,14,0,151", "0,14,0", "0,14,0,120,5", "a,b,c,d", "nan,14,0,120", ""}) {
        SCOPED_TRACE(bad);
        // Keeps an earlier case's message from satisfying the checks below.
        error.clear();
        EXPECT_FALSE(app::parseBowlAt(bad, plan, error));
        EXPECT_NE(error.find("--bowl-at"), std::string::npos) << error;
        EXPECT_NE(error.find("150 km/h"), std::string::npos) << error;
    }
}

}  // namespace
