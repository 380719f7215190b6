// Mid-off in the real scene "balling" is the plainer fielder: it holds a lofted
// stroke hit at it (shifting only sideways under the ball), fields a grounded one
// and throws it to the bowler, and the delivery settles either way; it is off the
// roster and back at its place by itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "fielding/ai_feilder.h"
#include "fielding/feildset.h"
#include "fielding/fielder.h"
#include "match/boundary.h"
#include "match/score.h"
#include "match/wicketnoball.h"
#include "support/balling_fixture.h"

namespace {

class AiFeilderScenario : public testing_support::BallingSceneTest {
  protected:
    game::AiFeilder& midOff() {
        platform::GameObject* figure = runtime().find("MidOff");
        EXPECT_NE(figure, nullptr);
        return *figure->getComponent<game::AiFeilder>();
    }
};

TEST_F(AiFeilderScenario, MidOffIsTheVariantFielderAndOffTheRoster) {
    loadBalling();
    ASSERT_NE(runtime().find("MidOff")->getComponent<game::AiFeilder>(), nullptr);
    EXPECT_EQ(runtime().find("MidOff")->getComponent<game::Fielder>(), nullptr);
    const auto& roster = game::feildset::instance->fielders;
    EXPECT_EQ(std::count(roster.begin(), roster.end(), runtime().find("MidOff")), 0);
    for (platform::GameObject* entry : roster) {
        EXPECT_NE(entry->getComponent<game::Fielder>(), nullptr) << entry->name();
    }
    // Eight on the roster, mid-off and the keeper: nine and the keeper, as before.
    EXPECT_EQ(roster.size(), 8u);
}

TEST_F(AiFeilderScenario, LoftedAtMidOffIsCaughtAndGroundedIsFieldedAndThrownToTheBowler) {
    struct Case {
        const char* stroke;
        float elevation;
        int wickets;
    };
    for (const Case& c : {Case{"lofted", 12, 1}, Case{"grounded", 0, 0}}) {
        SCOPED_TRACE(c.stroke);
        restart();
        loadBalling();
        game::AiFeilder& fielder = midOff();
        const platform::Vec3 place = fielder.transform().position();
        releaseWith({2, 14, c.elevation});
        // Under a ball in the air (clear of the 10-unit edge) its depth holds from tick to tick.
        bool shiftedOffItsDepth = false;
        float lastZ = place.z;
        ASSERT_TRUE(harness().runUntil(
            [&] {
                const game::BoundaryJudge* judge = game::BoundaryJudge::of(game::Innings::balling);
                const platform::Vec3 at = fielder.transform().position();
                const float away = glm::distance(at, ball().transform().position());
                if (!fielder.holder && judge && judge->ca <= 0 && away < game::AiFeilder::kNearDistance - 1 &&
                    std::abs(at.z - lastZ) > 1e-4f) {
                    shiftedOffItsDepth = true;
                }
                lastZ = at.z;
                return fielder.holder;
            },
            6));
        // The take ends every roster fielder's chase and is what the running reads.
        EXPECT_TRUE(game::feildset::instance->hasReachedBall);
        EXPECT_EQ(game::Wicketnoball::instance->wicket, c.wickets == 1);
        if (c.wickets == 1) {
            EXPECT_FALSE(shiftedOffItsDepth) << "under a ball in the air it moves only sideways";
        }
        // Its throw reaches the bowler and the delivery settles without the manual reset.
        ASSERT_TRUE(settleDelivery(10));
        EXPECT_EQ(game::Wicketnoball::instance->countwick, c.wickets);
        // Back at its place by itself, free for the next ball.
        ASSERT_TRUE(harness().runUntil([&] { return !fielder.dont; }, 5));
        EXPECT_FALSE(fielder.holder);
        EXPECT_LT(glm::distance(fielder.transform().position(), place), 1e-3f);
    }
}

}  // namespace
