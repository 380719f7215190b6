// A whole 2-over innings played by the bot through the pointer, checked for the
// match's invariants frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "batting/controller_script.h"
#include "match/match_state.h"
#include "match/score.h"
#include "match/wicketnoball.h"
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
};

TEST(AutoplayInnings, TwoOversKeepTheirInvariantsAndEndInTheBreak) {
    Watch watch;
    app::SimulationOptions options;
    options.overs = 2;
    options.innings = 1;
    options.skill = 1.0f;
    options.seed = 11;
    options.printBalls = false;
    options.afterFrame = [&watch](platform::Runtime& runtime) {
        // The frame that ends the innings clears its wicket count as it asks for the break.
        if (runtime.activeSceneName() != "batting" || !runtime.pendingSceneName().empty()) {
            return;
        }
        auto* ball = game::ControllerScript::instance.get();
        auto* umpire = game::Wicketnoball::instance.get();
        if (!ball || !umpire) {
            return;
        }
        const int balls = ball->fstdigit * 6 + ball->teover;
        // The score only grows; wickets never go down or past ten; no more than 12 legal balls.
        if (game::score::scorevalue < watch.lastRuns || umpire->countwick < watch.lastWickets ||
            umpire->countwick > 10 || balls > 12 || balls < watch.lastBalls) {
            ++watch.violations;
        }
        watch.lastRuns = game::score::scorevalue;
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
    const auto summaries = app::simulateInnings(options, stdout);
    ASSERT_EQ(summaries.size(), 1u);
    const app::InningsSummary& innings = summaries[0];
    EXPECT_EQ(watch.violations, 0);
    EXPECT_EQ(innings.endedIn, "Toball");
    // Every delivery released was reset, but the last one if the tenth wicket ended the innings on it.
    EXPECT_GE(watch.resets, watch.releases - 1);
    EXPECT_GE(watch.releases, 12);
    EXPECT_TRUE(innings.balls == 12 || innings.wickets == 10) << innings.balls << " balls";
    EXPECT_GT(innings.connected, 0);
    // The bot sets the bat slider anywhere from 0.35 to 0.95 and the loft before each
    // ball; a tap that misses the slider's inset track leaves the high settings unset.
    EXPECT_EQ(innings.offPlanSwipes, 0);
    game::resetMatchState();
}

// The log, ball by ball with the grade shown for each stroke, comes out the same.
std::string logOf(const app::SimulationOptions& options, std::vector<app::InningsSummary>& summaries) {
    std::FILE* file = std::tmpfile();
    summaries = app::simulateInnings(options, file);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    std::fclose(file);
    return text;
}

TEST(AutoplayInnings, SameSeedSameInnings) {
    app::SimulationOptions options;
    options.overs = 2;
    options.seed = 5;
    std::vector<app::InningsSummary> first, second;
    const std::string firstLog = logOf(options, first);
    const std::string secondLog = logOf(options, second);
    EXPECT_EQ(firstLog, secondLog);
    EXPECT_NE(firstLog.find("Perfect: "), std::string::npos);  // the strokes are judged
    // A pinned stroke too.
    options.pinned = true;
    options.pinnedPlan = app::BattingBot::PinnedStroke{30.0f, true, 0.8f};
    std::vector<app::InningsSummary> pinnedFirst, pinnedSecond;
    EXPECT_EQ(logOf(options, pinnedFirst), logOf(options, pinnedSecond));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].runs, second[0].runs);
    EXPECT_EQ(first[0].wickets, second[0].wickets);
    EXPECT_EQ(first[0].deliveries, second[0].deliveries);
    EXPECT_EQ(first[0].gameSeconds, second[0].gameSeconds);
    game::resetMatchState();
}

}  // namespace
