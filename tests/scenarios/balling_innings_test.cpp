// Whole innings of the real scene "balling": the player bowls through the
// controls, the computer bats, fields and scores, every delivery settles by
// itself, and the innings ends in the right scene.
#include <gtest/gtest.h>

#include "match/over.h"
#include "match/score.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "support/balling_fixture.h"

namespace {

class BallingInnings : public testing_support::BallingSceneTest {
  protected:
    // Bowls each delivery as soon as the bowler is ready, until the scene changes.
    // Fails if a delivery is still unsettled 25 s after its release or the manual
    // reset is ever offered; checks the counts after every frame.
    void bowlUntilTheSceneChanges(int maximumDeliveries) {
        int deliveries = 0;
        while (game::BallController::instance && deliveries < maximumDeliveries) {
            ASSERT_TRUE(harness().pressButton("BowlButton"));
            ASSERT_TRUE(runUntilReleased()) << "delivery " << deliveries + 1 << " never released";
            ++deliveries;
            const int legalBefore = ball().fstdigit * 6 + ball().teover;
            const bool settled = harness().runUntil(
                [&] {
                    if (!game::BallController::instance) {
                        return true;
                    }
                    checkCounts();
                    // Offered only while the bowler holds the returned ball.
                    if (ball().retbu->activeSelf()) {
                        EXPECT_LT(glm::distance(bowler().transform().position(), ball().transform().position()),
                                  game::ball::kReach)
                            << "manual reset offered on delivery " << deliveries;
                    }
                    return ball().reseted && !bowler().isBallThrown;
                },
                25);
            ASSERT_TRUE(settled) << "delivery " << deliveries << " never settled";
            if (game::BallController::instance && game::Tosss::which != 3) {
                const int legalAfter = ball().fstdigit * 6 + ball().teover;
                EXPECT_LE(legalAfter - legalBefore, 1);
                EXPECT_EQ(legalAfter, game::Over::instance->ovrs);
            }
            // The end of the innings is seen in the next frame and takes effect in the one after.
            harness().step(2);
        }
    }

    void checkCounts() {
        const int wickets = game::Wicketnoball::instance->countwick;
        EXPECT_GE(wickets, lastWickets_);
        EXPECT_LE(wickets, 10);
        EXPECT_GE(game::Aiscore::scorevalue, lastRuns_);
        lastWickets_ = wickets;
        lastRuns_ = game::Aiscore::scorevalue;
        const int legal = ball().fstdigit * 6 + ball().teover;
        EXPECT_LE(legal, game::Over::overs);
        EXPECT_LE(legal, game::Over::instance->ovrs);
    }

    int lastWickets_ = 0;
    int lastRuns_ = 0;
};

TEST_F(BallingInnings, ATwoOverFirstInningsSettlesEveryDeliveryAndAsksForTobat) {
    loadBalling();
    EXPECT_EQ(game::Tosss::which, 2);
    bowlUntilTheSceneChanges(40);
    EXPECT_EQ(runtime().activeSceneName(), "Tobat");
    EXPECT_TRUE(game::Over::bals);
    EXPECT_EQ(game::Tosss::which, 3);
}

}  // namespace
