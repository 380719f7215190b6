// Every delivery settles: a wide that the bat meets a moment later, a keeper left
// with a wide's call, a fielder whose take a reset cut short, and the manual reset
// offered at last even while a fielder still holds the ball.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/autoplay.h"
#include "fielding/feildset.h"
#include "fielding/fielde.h"
#include "fielding/keepe.h"
#include "match/delivery_reset.h"
#include "match/wide.h"
#include "platform/log.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

const Vec3 kGoodLength{-0.5f, 0.0f, 14.5f};
// Passes the striker through the wide volume.
const Vec3 kWideLine{-2.3f, 0.0f, 14.5f};
constexpr float kMediumPace = 21.0f;

class Settling : public testing_support::BattingSceneTest {
  protected:
    game::keepe& keeper() { return *game::keepe::instance; }
    std::vector<game::Fielde*> fielders() {
        std::vector<game::Fielde*> all;
        for (platform::GameObject* entry : game::feildset::instance->fielders) {
            all.push_back(entry->getComponent<game::Fielde>());
        }
        return all;
    }
    game::Fielde* holder() {
        for (game::Fielde* fielder : fielders()) {
            if (fielder->holder) {
                return fielder;
            }
        }
        return nullptr;
    }
    bool resetOffered() { return ball().retbu && ball().retbu->activeSelf(); }
    void alongTheGround() {
        game::ManagerScript& manager = *game::ManagerScript::instance;
        if (manager.ballTypeimage->picture == manager.rig) {
            manager.ChangeBatElevation();
        }
    }

    // The first delivery struck along the ground at `dragAngle`, until a fielder has it.
    game::Fielde* fieldedStroke(float dragAngle) {
        loadBatting();
        EXPECT_TRUE(harness().setSlider("BatSpeedSlider", 0.3f));
        alongTheGround();
        setDelivery(kGoodLength, kMediumPace, 0);
        EXPECT_TRUE(runUntilReleased());
        releasedAt_ = now();
        EXPECT_TRUE(runUntilBallZ(14.0f));
        swipe(dragAngle);
        EXPECT_TRUE(ball().toed);
        EXPECT_TRUE(harness().runUntil([&] { return holder() != nullptr; }, 8));
        return holder();
    }
    double releasedAt_ = 0;
};

// A wide called with the ball also inside the impact volume and the stroke
// connecting a frame later once left a delivery that never settled (on seed 40,
// before the strokes were judged). Played on the first seed from 128 whose two
// overs hold a wide: every delivery settles and the wide stays a wide.
TEST_F(Settling, SeedFortyAWideMetByTheBatStillSettlesAndTheInningsEnds) {
    app::SimulationOptions options;
    options.overs = 2;
    options.skill = 1.0f;
    options.printBalls = false;
    int wideAndStroke = 0;
    options.afterFrame = [&](platform::Runtime&) {
        const auto* controller = game::ControllerScript::instance.get();
        if (controller && controller->notwide && controller->toed) {
            ++wideAndStroke;
        }
    };
    app::InningsSummary innings;
    for (options.seed = 128; options.seed < 300; ++options.seed) {
        const auto summaries = app::simulateInnings(options, stdout);
        ASSERT_EQ(summaries.size(), 1u);
        innings = summaries[0];
        EXPECT_FALSE(innings.timedOut) << innings.stuckDelivery;
        EXPECT_EQ(innings.endedIn, "Toball");
        EXPECT_EQ(innings.heldBallResets, 0);
        if (innings.extras > 0) {
            break;
        }
    }
    EXPECT_GE(innings.extras, 1);  // the wide is still a wide
    EXPECT_EQ(wideAndStroke, 0);
}

// A wide's call is the keeper's and the wide's business only until the delivery
// is reset, whoever resets it; nothing of it reaches the next delivery.
TEST_F(Settling, AWideCutShortByAnotherResetLeavesNothingForTheNextDelivery) {
    loadBatting();
    setDelivery(kWideLine, kMediumPace, 0);
    ASSERT_TRUE(runUntilReleased());
    ASSERT_TRUE(harness().runUntil([&] { return ball().notwide; }, 3));
    EXPECT_TRUE(keeper().wee);
    // The stroke a moment after the call does nothing: the ball is dead for the bat.
    swipe(0);
    EXPECT_FALSE(ball().toed);
    harness().runFor(1.0f);
    platform::debugLog().clear();
    game::resetDelivery(game::Innings::batting);  // another settler gets there first
    EXPECT_FALSE(keeper().wee);
    // The wide's signal does not reset the next delivery when its time comes.
    setDelivery(kGoodLength, kMediumPace, 0);
    ASSERT_TRUE(runUntilReleased());
    EXPECT_EQ(platform::debugLog().count("other problem"), 1u);
    // Unplayed, the keeper takes it and resets it himself two seconds later.
    ASSERT_TRUE(harness().runUntil([&] { return keeper().reah; }, 3));
    const double take = now();
    ASSERT_TRUE(harness().runUntil([&] { return ball().reseted; }, 3));
    EXPECT_NEAR(now() - take, 2.0, 0.05);
    EXPECT_EQ(platform::debugLog().count("other problem"), 2u);
}

// A switched-off wide volume still signals and resets its wide.
TEST_F(Settling, AWideResetsEvenWithItsVolumeSwitchedOff) {
    loadBatting();
    setDelivery(kWideLine, kMediumPace, 0);
    ASSERT_TRUE(runUntilReleased());
    ASSERT_TRUE(harness().runUntil([&] { return ball().notwide; }, 3));
    const double called = now();
    game::Wicketnoball::instance->wicket = true;  // as a fall of the stumps switches it off
    harness().step();
    game::Wicketnoball::instance->wicket = false;
    ASSERT_TRUE(harness().runUntil([&] { return ball().reseted; }, 6));
    EXPECT_NEAR(now() - called, 4.0, 0.1);
    EXPECT_TRUE(runtime().findIncludingInactive("WideVolume")->activeSelf());
}

// A reset that comes while a fielder has the ball (a catch's, the manual reset)
// ends his take: he throws nothing into the next delivery and throws again at his next take.
TEST_F(Settling, AResetDuringAFieldersTakeLeavesNoStaleThrow) {
    game::Fielde* taker = fieldedStroke(40);
    ASSERT_NE(taker, nullptr);
    EXPECT_TRUE(taker->throwToBowler);
    game::resetDelivery(game::Innings::batting);
    // The ball waits at its mark through the pause before the next run-up.
    const Vec3 rest = ball().transform().position();
    harness().runFor(3.0f);
    EXPECT_LT(glm::distance(ball().transform().position(), rest), 0.01f);
    for (game::Fielde* fielder : fielders()) {
        SCOPED_TRACE(fielder->gameObject().name());
        EXPECT_FALSE(fielder->throwToBowler);
        EXPECT_EQ(fielder->dont, 0);
        EXPECT_FALSE(fielder->holder);
        EXPECT_LT(glm::distance(fielder->transform().position(), fielder->startpos), 0.01f);
    }
    // The same stroke again: the same fielder takes it, throws, and the bowler's take settles it.
    platform::debugLog().clear();
    ASSERT_TRUE(harness().setSlider("BatSpeedSlider", 0.3f));
    alongTheGround();
    setDelivery(kGoodLength, kMediumPace, 0);
    ASSERT_TRUE(runUntilReleased());
    ASSERT_TRUE(runUntilBallZ(14.0f));
    swipe(40);
    ASSERT_TRUE(ball().toed);
    ASSERT_TRUE(harness().runUntil([&] { return ball().reseted; }, 12));
    EXPECT_EQ(platform::debugLog().count("Throw to bowler"), 1u);
    EXPECT_FALSE(resetOffered());
    EXPECT_EQ(ball().heldBallResetsOffered, 0);
}

// Held far from the stumps with nothing to settle the delivery, the ball still
// leaves the player a way on: the manual reset, a few seconds after it would
// have been offered for a ball nobody had.
TEST_F(Settling, TheManualResetIsOfferedWithTheBallHeldFarFromTheStumps) {
    game::Fielde* taker = fieldedStroke(40);
    ASSERT_NE(taker, nullptr);
    taker->stopRoutine("Waitth");  // he never gets to throw
    EXPECT_GT(glm::distance(ball().transform().position(), Vec3(0, 0, 19)), 15.0f);
    EXPECT_TRUE(game::feildset::instance->hasReachedBall);
    ASSERT_TRUE(harness().runUntil([&] { return resetOffered(); }, 20));
    EXPECT_FALSE(ball().reseted);
    EXPECT_NEAR(now() - releasedAt_, 8.0 + game::DeliveredBall::kHeldBallResetSeconds, 0.05);
    EXPECT_EQ(ball().heldBallResetsOffered, 1);
    ASSERT_TRUE(harness().pressButton("ResetButton"));
    EXPECT_TRUE(ball().reseted);
    EXPECT_FALSE(taker->holder);
    EXPECT_FALSE(resetOffered());
}

// An innings the simulator gives up on is reported, with the delivery in play.
TEST(SimulatorLimit, AnInningsCutOffByTheTimeLimitIsReportedAsStuck) {
    game::resetMatchState();
    app::SimulationOptions options;
    options.overs = 2;
    options.seed = 3;
    options.printBalls = false;
    // In the middle of the first delivery: the bot reads the coach for 2 s, and the
    // ball is released about 3.5 s after it goes.
    options.timeLimitSeconds = 7.0;
    const auto summaries = app::simulateInnings(options, stdout);
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_TRUE(summaries[0].timedOut);
    EXPECT_NE(summaries[0].stuckDelivery.find("0.1"), std::string::npos) << summaries[0].stuckDelivery;
    game::resetMatchState();
}

}  // namespace
