// Whole deliveries in the real scene "batting", headless: the computer bowls, the
// player swipes (or not), the ball is struck at the crease line, the batsmen run
// and the reset credits the runs and moves the over on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "batting/balai.h"
#include "match/over.h"
#include "match/score.h"
#include "menus/tosss.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "scenes/batting.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

// A good-length straight ball on off stump at a medium pace.
const Vec3 kGoodLength{-0.5f, 0.0f, 14.5f};
constexpr float kMediumPace = 21.0f;

class BattingDelivery : public testing_support::BattingSceneTest {
  protected:
    // Bowls a set delivery and swipes at `dragAngle` once the ball is at `swipeFromZ`.
    void bowlAndSwipe(float dragAngle, float swipeFromZ) {
        setDelivery(kGoodLength, kMediumPace, 0);
        ASSERT_TRUE(runUntilReleased());
        ASSERT_TRUE(runUntilBallZ(swipeFromZ));
        swipe(dragAngle);
    }

    // A stroke along the ground into an empty field, so only the batsmen's running
    // and the manual reset follow once the ball pulls up in the outfield.
    void strokeIntoAnEmptyField() {
        clearTheField();
        game::ManagerScript::instance->ChangeBatElevation();
        bowlAndSwipe(45, 14.0f);
    }

    std::string overText() { return runtime().find("OverLabel")->getComponent<platform::Label>()->text; }
};

TEST_F(BattingDelivery, UnplayedDeliveryRunsFromResetToReset) {
    loadBatting();
    clearTheField();
    const double start = now();
    ASSERT_TRUE(runUntilReleased());
    // The pause after the reset, then the run-up into the release trigger.
    EXPECT_GT(now() - start, ball().runUpDelay);
    EXPECT_LT(now() - start, ball().runUpDelay + 3.0);
    EXPECT_EQ(game::Over::instance->ovrs, 1);
    EXPECT_TRUE(runtime().findIncludingInactive("BatSwipePanel")->activeSelf());
    const double release = now();

    ASSERT_TRUE(ballDiesBehindTheStumps());
    EXPECT_TRUE(ball().firstBounce);
    EXPECT_FALSE(ball().toed);
    // Nothing settles it, so the manual reset is offered 8 s after the release, not before.
    harness().runUntil([&] { return now() - release > 7.8; }, 8);
    EXPECT_FALSE(ball().retbu->activeSelf());
    ASSERT_TRUE(pressManualReset(1.0f));
    EXPECT_NEAR(now() - release, 8.0, 0.1);

    EXPECT_FALSE(ball().isBallThrown);
    EXPECT_EQ(ball().transform().position(), scenes::batting::kBallRest);
    EXPECT_FALSE(ball().rb->useGravity());
    EXPECT_FALSE(runtime().findIncludingInactive("BatSwipePanel")->activeSelf());
    EXPECT_EQ(overText(), "over: 0.1");
    const Vec3 target = ball().marker->transform().position();
    EXPECT_GE(target.x, game::balai::kMinimumTargetX);
    EXPECT_LE(target.x, game::balai::kMaximumTargetX);
    EXPECT_GE(target.z, game::balai::kMinimumTargetZ);
    EXPECT_LE(target.z, game::balai::kMaximumTargetZ);

    // The next delivery comes by itself after the same pause.
    const double reset = now();
    ASSERT_TRUE(runUntilReleased());
    EXPECT_GT(now() - reset, ball().runUpDelay);
    EXPECT_EQ(game::Over::instance->ovrs, 2);
}

TEST_F(BattingDelivery, SwipeInTimeSendsTheBallAgainstTheBatsFacing) {
    struct Case {
        const char* drag;
        float dragAngle;
        float signX;  // of the ball's velocity after the stroke; 0: about none
        float signZ;
    };
    const std::vector<Case> cases = {
        {"straight down", 0, 0, -1},    {"down and left", 45, -1, -1}, {"left", -270, -1, 0},
        {"down and right", -45, 1, -1}, {"right", -90, 1, 0},          {"straight up", -180, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        restart();
        loadBatting();
        bowlAndSwipe(c.dragAngle, 14.0f);
        ASSERT_TRUE(ball().toed);
        ASSERT_TRUE(harness().runUntil([&] { return ball().some; }, 1));
        // The first delivery of the scene is lofted: the bat's pitch is 45.
        const float yaw = c.dragAngle * platform::kRadiansPerDegree;
        const float pitch = 45 * platform::kRadiansPerDegree;
        const Vec3 expected(-std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                            -std::cos(yaw) * std::cos(pitch));
        const Vec3 velocity = ball().rb->velocity();
        const float strokeSpeed = ball().mybat + 0.5f * ball().ballSpeed;
        EXPECT_NEAR(glm::length(velocity), strokeSpeed, 0.6f);
        EXPECT_GT(glm::dot(glm::normalize(velocity), expected), 0.999f);
        if (c.signX != 0) {
            EXPECT_GT(velocity.x * c.signX, 5.0f);
        }
        if (c.signZ != 0) {
            EXPECT_GT(velocity.z * c.signZ, 5.0f);
        }
        // Struck at the crease line, where the striker stands.
        EXPECT_GT(velocity.y, 20.0f);
    }
}

TEST_F(BattingDelivery, SwipeTooEarlyOrTooLateMisses) {
    struct Case {
        const char* when;
        float swipeFromZ;
    };
    for (const Case& c : {Case{"too early", 9.0f}, Case{"too late", 18.7f}}) {
        SCOPED_TRACE(c.when);
        restart();
        loadBatting();
        clearTheField();
        bowlAndSwipe(45, c.swipeFromZ);
        EXPECT_TRUE(game::BatController::instance->isBatSwinged);
        EXPECT_FALSE(ball().toed);
        // A second swipe on the same delivery cannot swing again.
        if (c.swipeFromZ < 14) {
            ASSERT_TRUE(runUntilBallZ(15.0f));
            swipe(45);
            EXPECT_FALSE(ball().toed);
        }
        ASSERT_TRUE(harness().runUntil([&] { return ball().transform().position().z > 20.5f; }, 2));
        EXPECT_FALSE(ball().some);
        EXPECT_GT(ball().rb->velocity().z, 10.0f);
    }
}

TEST_F(BattingDelivery, OverDisplayReadsOneOverAfterSixLegalDeliveries) {
    loadBatting();
    EXPECT_EQ(overText(), "over: 0.0");
    // A wide (a spinner turning down the leg side) is bowled again and not counted.
    for (int delivery = 1; game::Over::instance->ovrs < 6 && delivery <= 12; ++delivery) {
        ASSERT_TRUE(runUntilReleased()) << delivery;
        ASSERT_TRUE(settleDelivery()) << delivery;
        harness().step();
        if (game::Over::instance->ovrs == 5) {
            EXPECT_EQ(overText(), "over: 0.5");
        }
    }
    EXPECT_EQ(overText(), "over: 1.0");
    EXPECT_EQ(game::Over::instance->ovrs, 6);
    EXPECT_EQ(runtime().activeSceneName(), "batting");
}

TEST_F(BattingDelivery, RunButtonForAFarHitAndTwoRunsCreditedAtTheReset) {
    loadBatting();
    strokeIntoAnEmptyField();
    ASSERT_TRUE(ball().toed);
    auto runButton = [&] { return runtime().findIncludingInactive("RunButton"); };
    EXPECT_FALSE(harness().pressButton("RunButton"));
    ASSERT_TRUE(harness().runUntil([&] { return runButton()->activeSelf(); }, 3));
    ball().Stopball();  // it pulls up in the outfield, short of the rope
    EXPECT_GT(glm::distance(ball().transform().position(), striker().transform().position()), 20.0f);

    const Vec3 nonStrikerStart = game::Idlebater::instance->transform().position();
    // The button says what its next press does, and the runs of the ball show by the score.
    const auto caption = [&] { return runButton()->getComponent<platform::Button>()->text; };
    const auto runsShown = [&] {
        platform::GameObject* runs = runtime().findIncludingInactive("RunsThisBall");
        return runs->activeSelf() ? runs->getComponent<platform::Label>()->text : "";
    };
    EXPECT_EQ(caption(), "Run");
    ASSERT_TRUE(harness().pressButton("RunButton"));
    EXPECT_EQ(caption(), "Go back");  // pressed again now, he would turn back with nothing
    EXPECT_EQ(runsShown(), "");
    // 17.7 units between the creases at 10 units per second.
    ASSERT_TRUE(harness().runUntil([&] { return striker().poi == 1; }, 2.5f));
    harness().step();
    EXPECT_EQ(caption(), "Second run");
    EXPECT_EQ(runsShown(), "+1");
    EXPECT_FLOAT_EQ(striker().transform().position().z, scenes::batting::kBowlerCreaseZ);
    // The non-striker backs up a little, so he makes his ground a moment later.
    EXPECT_TRUE(harness().runUntil(
        [&] {
            return game::Idlebater::instance->transform().position().z == scenes::batting::kStrikerCreaseZ;
        },
        0.2f));
    harness().pressKey("space");  // the key does what the button does
    ASSERT_TRUE(harness().runUntil([&] { return striker().poi == 2; }, 2.5f));
    harness().step();
    EXPECT_EQ(runsShown(), "+2");
    EXPECT_TRUE(harness().log().contains("run completed: 1"));
    EXPECT_TRUE(harness().log().contains("run completed: 2"));
    EXPECT_EQ(game::score::scorevalue, 0);  // runs count at the reset

    ASSERT_TRUE(pressManualReset());
    EXPECT_EQ(game::score::scorevalue, 2);
    EXPECT_EQ(runtime().find("ScoreLabel")->getComponent<platform::Label>()->text, "2/0");
    EXPECT_FALSE(runButton()->activeSelf());
    EXPECT_EQ(runsShown(), "");
    EXPECT_EQ(caption(), "Run");
    // Back where he took guard, not where the stroke moved him.
    EXPECT_EQ(striker().transform().position(), scenes::batting::kStrikerStart);
    EXPECT_EQ(game::Idlebater::instance->transform().position(), nonStrikerStart);
}

TEST_F(BattingDelivery, InningsEndsAtTheResetOfTheLastCountedBallAndAsksForToball) {
    loadBatting();
    ASSERT_EQ(game::Over::overs, 12);  // two overs when opened straight from the command line
    game::Over::instance->ovrs = 11;   // as after eleven counted deliveries
    game::score::scorevalue = 57;
    ASSERT_TRUE(runUntilReleased());
    harness().runFor(2.0f);
    EXPECT_EQ(runtime().activeSceneName(), "batting");  // the last ball is still in play
    ASSERT_TRUE(settleDelivery());
    EXPECT_TRUE(ball().change);
    harness().runFor(1.5f);
    EXPECT_EQ(runtime().activeSceneName(), "batting");  // the final total is seen first
    harness().runFor(0.6f);
    EXPECT_EQ(runtime().activeSceneName(), "Toball");
    EXPECT_EQ(game::Tosss::which, 3);
    EXPECT_TRUE(game::Over::bat);
    EXPECT_FALSE(game::Over::bals);
    EXPECT_EQ(runtime().find("TargetText")->getComponent<platform::Label>()->text,
              "You made 57/0 in 2.0 overs\nTarget: 58 from 12 balls");
}

TEST_F(BattingDelivery, ChasePassingTheTargetAsksForWinOnceTheBallIsSeen) {
    game::Tosss::which = 3;
    game::Over::bals = true;
    game::Aiscore::scorevalue = 1;
    loadBatting();
    strokeIntoAnEmptyField();
    auto runButton = [&] { return runtime().findIncludingInactive("RunButton"); };
    ASSERT_TRUE(harness().runUntil([&] { return runButton()->activeSelf(); }, 3));
    ball().Stopball();  // it pulls up in the outfield, short of the rope
    ASSERT_TRUE(harness().pressButton("RunButton"));
    ASSERT_TRUE(harness().runUntil([&] { return striker().poi == 1; }, 2.5f));
    ASSERT_TRUE(harness().pressButton("RunButton"));
    ASSERT_TRUE(harness().runUntil([&] { return striker().poi == 2; }, 2.5f));
    EXPECT_EQ(runtime().activeSceneName(), "batting");  // level is not enough
    ASSERT_TRUE(pressManualReset());
    harness().step();
    EXPECT_EQ(runtime().find("ScoreLabel")->getComponent<platform::Label>()->text, "2/0");
    ASSERT_TRUE(harness().runUntil([&] { return runtime().activeSceneName() == "win"; }, 2.5f));
}

TEST_F(BattingDelivery, ChaseDecidedMidDeliveryEndsAtTheLatestAfterTheLongestWait) {
    game::Tosss::which = 3;
    game::Over::bals = true;
    game::Aiscore::scorevalue = 30;
    game::score::scorevalue = 30;
    loadBatting();
    ASSERT_TRUE(runUntilReleased());
    harness().step(5);
    EXPECT_EQ(runtime().activeSceneName(), "batting");
    game::score::scorevalue += 4;  // credited while the ball is in the air, and nothing settles it
    harness().step(2);
    EXPECT_EQ(game::Over::instance->decidedScene(), "win");
    ASSERT_TRUE(harness().runUntil([&] { return runtime().activeSceneName() == "win"; },
                                   static_cast<float>(game::Over::kLongestLastBallSeconds) + 0.5f));
}

}  // namespace
