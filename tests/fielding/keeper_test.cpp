// The keeper in the real scene "batting": his range, when he slides, and the
// one reset a take starts.
#include <gtest/gtest.h>

#include "fielding/keepe.h"
#include "platform/log.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

class Keeper : public testing_support::BattingSceneTest {
  protected:
    game::keepe& keeper() { return *game::keepe::instance; }
};

TEST_F(Keeper, TurnsFromTheStartAndSlidesOnlyFromTheRunUpWithinHisRange) {
    loadBatting();
    const float range = keeper().boundaryPoinX;
    ASSERT_GT(range, 0);
    // Before the run-up he only turns.
    ball().transform().setPosition(Vec3(-6, 2.2f, -0.2f));
    harness().step(3);
    EXPECT_EQ(keeper().transform().position(), keeper().startpos);
    const Vec3 facing = keeper().transform().forward();
    EXPECT_LT(facing.x, -0.1f);
    EXPECT_NEAR(facing.y, 0, 1e-5f);
    // From the run-up on he keeps in line with the ball, within his range.
    ball().transform().setPosition(Vec3(-0.3f, 2.2f, -0.2f));
    ASSERT_TRUE(harness().runUntil([&] { return game::bal::instance->isBallThrown; }, 6));
    for (float x : {-9.0f, -1.0f, 0.4f, 7.0f}) {
        ball().rb->setUseGravity(false);
        ball().transform().setPosition(Vec3(x, 2.2f, 5));
        harness().step(2);
        EXPECT_NEAR(keeper().transform().position().x, std::clamp(x, -range, range), 1e-5f) << x;
        EXPECT_EQ(keeper().transform().position().z, keeper().startpos.z);
    }
}

TEST_F(Keeper, OneTakeStartsOneResetAndHeStopsSliding) {
    loadBatting();
    ASSERT_TRUE(runUntilReleased());
    ASSERT_TRUE(harness().runUntil([&] { return keeper().reah; }, 3));
    EXPECT_TRUE(keeper().feild->getBool("th"));
    EXPECT_TRUE(game::feildset::instance->hasReachedBall);
    const float x = keeper().transform().position().x;
    platform::debugLog().clear();
    // Held on every tick until the reset, which comes once.
    harness().runFor(1.5f);
    EXPECT_EQ(keeper().transform().position().x, x);
    ASSERT_TRUE(harness().runUntil([&] { return ball().reseted; }, 1));
    harness().runFor(2.5f);
    EXPECT_EQ(harness().log().count("other problem"), 1u);
    EXPECT_FALSE(keeper().reah);
    EXPECT_FALSE(keeper().feild->getBool("th"));
}

}  // namespace
