// The batting scene's reset between deliveries and its HUD controls: the over
// counters, the manual reset offer, the trajectory markers, the bat speed, the
// loft toggle and the ball type and trajectory buttons.
#include <gtest/gtest.h>

#include <string>

#include "batting/balai.h"
#include "fielding/feildset.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "scenes/batting.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

class BattingReset : public testing_support::BattingSceneTest {
  protected:
    BattingReset() { loadBatting(); }
    game::ManagerScript& manager() { return *game::ManagerScript::instance; }
    std::string text(const char* name) { return runtime().find(name)->getComponent<platform::Label>()->text; }
    bool shown(const char* name) { return runtime().findIncludingInactive(name)->activeSelf(); }
};

TEST_F(BattingReset, OverCountersMoveOncePerLegalDelivery) {
    ASSERT_TRUE(runUntilReleased());
    // Two resets of one delivery (as when two routines settle it) count it once.
    manager().OnReset();
    manager().OnReset();
    EXPECT_EQ(ball().teover, 1);
    // A wide does not count.
    ASSERT_TRUE(runUntilReleased());
    ball().notwide = true;
    manager().OnReset();
    EXPECT_EQ(ball().teover, 1);
    // The sixth legal delivery completes the over.
    for (int delivery = 2; delivery <= 6; ++delivery) {
        ASSERT_TRUE(runUntilReleased());
        manager().OnReset();
    }
    EXPECT_EQ(ball().teover, 0);
    EXPECT_EQ(ball().fstdigit, 1);
    EXPECT_FALSE(ball().change);  // 7 of 12 deliveries counted
}

TEST_F(BattingReset, ManualResetIsOfferedOnlyForAnUnsettledLooseBall) {
    struct Case {
        const char* name;
        float resetAfter;  // seconds after the release; negative: never
        bool ballTaken;
        bool offered;
    };
    for (const Case& c :
         {Case{"nothing settles it", -1, false, true}, Case{"reset at 7.5 s", 7.5f, false, false},
          Case{"a fielder holds the ball", -1, true, false}}) {
        SCOPED_TRACE(c.name);
        restart();
        loadBatting();
        clearTheField();
        ASSERT_TRUE(runUntilReleased());
        const double release = now();
        ASSERT_TRUE(ballDiesBehindTheStumps());
        if (c.ballTaken) {
            game::feildset::instance->hasReachedBall = true;
        }
        if (c.resetAfter > 0) {
            harness().runUntil([&] { return now() - release >= c.resetAfter; }, 9);
            manager().OnReset();
        }
        harness().runUntil([&] { return now() - release >= 8.1; }, 9);
        EXPECT_EQ(shown("ResetButton"), c.offered);
    }
}

TEST_F(BattingReset, ResetPutsTheBallAtRestForTheNextDelivery) {
    setDelivery(Vec3(-0.5f, 0, 14.5f), 21, 1);
    ASSERT_TRUE(runUntilReleased());
    harness().runFor(1.0f);
    ASSERT_GT(glm::length(ball().rb->angularVelocity()), 1.0f);  // it has rolled
    const Vec3 firstTarget = ball().marker->transform().position();
    manager().OnReset();
    harness().step();
    EXPECT_EQ(ball().transform().position(), scenes::batting::kBallRest);
    EXPECT_EQ(ball().rb->velocity(), Vec3(0.0f));
    // No spin left over to change how the next delivery grips.
    EXPECT_EQ(ball().rb->angularVelocity(), Vec3(0.0f));
    EXPECT_FALSE(ball().rb->useGravity());
    EXPECT_FALSE(ball().isBallThrown || ball().firstBounce || ball().isBallHit || ball().toed ||
                 ball().keepit);
    EXPECT_FALSE(shown("BatSwipePanel"));
    EXPECT_NE(ball().marker->transform().position(), firstTarget);
}

TEST_F(BattingReset, StoppedBallKeepsItsGravity) {
    setDelivery(Vec3(-0.5f, 0, 14.5f), 21, 0);
    ASSERT_TRUE(runUntilReleased());
    ASSERT_TRUE(
        harness().runUntil([&] { return ball().firstBounce && ball().transform().position().y > 0.5f; }, 2));
    ball().Stopball();
    EXPECT_EQ(ball().rb->velocity(), Vec3(0.0f));
    harness().runFor(0.1f);
    EXPECT_LT(ball().rb->velocity().y, -1.0f);  // stopped in the air, it falls
}

TEST_F(BattingReset, TrajectoryMarkersOnePerMovingFrameGoneAtTheReset) {
    const platform::GameObject* holder = runtime().find("TrajectoryHolder");
    EXPECT_TRUE(harness().pressButton("TrajectoryButton"));
    EXPECT_EQ(text("TrajectoryButtonText"), "Trajectory: Enabled");
    ASSERT_TRUE(runUntilReleased());
    const std::size_t atRelease = holder->transform().children().size();
    EXPECT_LE(atRelease, 1u);
    harness().step(30);
    EXPECT_EQ(holder->transform().children().size(), atRelease + 30);
    manager().OnReset();
    harness().step();
    EXPECT_TRUE(holder->transform().children().empty());
    // At rest it lays none; switched off, none either.
    harness().step(10);
    EXPECT_TRUE(holder->transform().children().empty());
    EXPECT_TRUE(harness().pressButton("TrajectoryButton"));
    EXPECT_EQ(text("TrajectoryButtonText"), "Trajectory: Disabled");
    ASSERT_TRUE(runUntilReleased());
    harness().step(30);
    EXPECT_TRUE(holder->transform().children().empty());
}

TEST_F(BattingReset, BatSpeedSliderMapsItsRangesOntoTheBat) {
    struct Case {
        float value;
        float inGame;
        const char* shown;
    };
    for (const Case& c : {Case{0, 18, "80kmph"}, Case{1, 30, "140kmph"}, Case{0.25f, 21, "95kmph"},
                          Case{0.31f, 21.72f, "98.6kmph"}}) {
        ASSERT_TRUE(harness().setSlider("BatSpeedSlider", c.value));
        EXPECT_FLOAT_EQ(game::BatController::instance->batSpeed, c.inGame) << c.value;
        EXPECT_EQ(text("BatSpeedText"), c.shown);
    }
}

TEST_F(BattingReset, LoftStartsLoftedAndKeepsThePlayersChoiceThroughResets) {
    const auto loftPicture = [&] {
        return runtime().find("LoftPicture")->getComponent<platform::Image>()->picture;
    };
    EXPECT_EQ(manager().loft, 1);
    EXPECT_FLOAT_EQ(game::BatController::instance->batElevation, 45);
    EXPECT_EQ(loftPicture(), "loft-air");
    EXPECT_TRUE(harness().pressButton("LoftButton"));
    EXPECT_FLOAT_EQ(game::BatController::instance->batElevation, -1);
    EXPECT_EQ(loftPicture(), "loft-ground");
    // The choice survives the resets between deliveries.
    for (int reset = 0; reset < 3; ++reset) {
        manager().OnReset();
        EXPECT_EQ(manager().loft, 0) << reset;
        EXPECT_FLOAT_EQ(game::BatController::instance->batElevation, -1) << reset;
        EXPECT_EQ(loftPicture(), "loft-ground") << reset;
    }
    EXPECT_TRUE(harness().pressButton("LoftButton"));
    manager().OnReset();
    EXPECT_EQ(manager().loft, 1);
    // The bat's pitch follows, keeping its yaw.
    EXPECT_NEAR(game::BatController::instance->transform().eulerAngles().x, 45, 1e-3f);
}

TEST_F(BattingReset, BallTypeButtonIsHiddenAndCyclesItsCaptionOnly) {
    // The computer chooses the ball in this innings: the control is not offered.
    EXPECT_FALSE(harness().pressButton("BallTypeButton"));
    EXPECT_FALSE(runtime().findIncludingInactive("BallTypeButtonText")->activeSelf());
    for (const char* caption : {"Leg Spin", "Off Spin", "Straight", "Leg Spin"}) {
        manager().OnBallTypeButton();
        EXPECT_EQ(
            runtime().findIncludingInactive("BallTypeButtonText")->getComponent<platform::Label>()->text,
            caption);
    }
    EXPECT_EQ(ball().ballType, 0);  // the computer chooses the delivered ball
}

}  // namespace
