// The fielder's chase, take, throw and walk back on a small ground with real
// physics and real figures; the ball is put where each case wants it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fielding/field_fixture.h"
#include "platform/log.h"

using platform::Vec3;

namespace {

class Fielding : public testing_support::FieldFixture {};

TEST_F(Fielding, WhoRunsWhereByDistanceAndGround) {
    struct Case {
        const char* name;
        Vec3 ball;
        bool deep;
        bool grounded;
        Vec3 marker;
        bool runs;
        bool toMarker;
        // No other fielder stands nearer the ball (one does otherwise, 6 beyond it).
        bool alone = false;
    };
    // The fielder stands at (0, 0.5, 0) so that distances along x are exact.
    const Vec3 far(0, 0.5f, 30);
    const std::vector<Case> cases = {
        {"just inside the chase distance, in the air",
         {19.9f, 0.5f, 0},
         false,
         false,
         {10, 0, 10},
         true,
         true},
        {"exactly at the chase distance", {20.0f, 0.5f, 0}, false, false, {10, 0, 10}, false, false},
        {"exactly at the chase distance, grounded", {20.0f, 0.5f, 0}, false, true, {10, 0, 10}, false, false},
        // With nobody nearer, the ball on the ground is his to fetch however far.
        {"the nearest, beyond it, grounded", {25.0f, 0.5f, 0}, false, true, {10, 0, 10}, true, false, true},
        {"inside, grounded: at the ball", {15.0f, 0.5f, 0}, false, true, {10, 0, 10}, true, false},
        {"beyond it, in the air", {25.0f, 0.5f, 0}, false, false, {10, 0, 10}, false, false},
        {"deep fielder beyond it, in the air", {25.0f, 0.5f, 0}, true, false, {10, 0, 10}, true, true},
        {"deep fielder beyond it, grounded", {25.0f, 0.5f, 0}, true, true, {10, 0, 10}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.alone) {
            build({{Vec3(0, 0.5f, 0), 7, c.deep}});
        } else {
            build({{Vec3(0, 0.5f, 0), 7, c.deep}, {c.ball + Vec3(6, 0, 0), 7, false}});
        }
        marker->transform().setPosition(c.marker);
        holdBall(c.ball);
        judge().obj1 = c.grounded;
        physicsSteps(5);
        const Vec3 moved = placeOf(0) - Vec3(0, 0.5f, 0);
        EXPECT_EQ(glm::length(moved) > 0, c.runs);
        if (c.runs) {
            EXPECT_NEAR(glm::length(moved), 5 * 7 * 0.02f, 1e-3f);  // speed times the step
            const Vec3 towards = c.toMarker ? c.marker : c.ball;
            EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(towards - Vec3(0, 0.5f, 0))), 0.99f);
            EXPECT_NEAR(placeOf(0).y, 0.5f, 1e-6f);  // running keeps his height
            EXPECT_TRUE(fielder(0).feild->getBool("runs"));
        }
    }
}

TEST_F(Fielding, ReachingTheMarkerHeWaitsThereAndAMarkerInTheStandsStopsEveryone) {
    build({{Vec3(0, 0, 0)}, {Vec3(4, 0, 0)}});
    marker->transform().setPosition(Vec3(0, 0, 3));
    holdBall(Vec3(0, 2.5f, 8));  // in the air, below the prediction's height
    physicsSteps(40);
    EXPECT_LT(glm::distance(placeOf(0), Vec3(0, 0, 3)), 1.2f);
    EXPECT_TRUE(fielder(0).nik);
    const Vec3 waiting = placeOf(0);
    physicsSteps(10);
    EXPECT_EQ(placeOf(0), waiting);

    // The landing point in the stands: everyone still checking gives up for the delivery.
    game::Targtrig::instance->outside = true;
    const Vec3 other = placeOf(1);
    physicsSteps(10);
    EXPECT_TRUE(fielder(1).nik);
    EXPECT_EQ(placeOf(1), other);
    EXPECT_TRUE(fielder(1).feild->getBool("idled"));
}

TEST_F(Fielding, TakeIsACatchOnlyBeforeTheStrokedBallTouchesGroundOrPitch) {
    for (int contacts : {0, 1}) {
        SCOPED_TRACE(contacts);
        build({{Vec3(0, 0, 0)}});
        holdBall(Vec3(1.0f, 1.0f, 0));
        judge().ca = contacts;
        judge().obj1 = contacts > 0;
        physicsSteps(1);
        EXPECT_TRUE(fielder(0).holder);
        EXPECT_TRUE(roster().hasReachedBall);
        EXPECT_EQ(fielder(0).speed, 0);
        EXPECT_EQ(body().velocity(), Vec3(0.0f));
        EXPECT_EQ(wicketIndicator->activeSelf(), contacts == 0);
        harness.step();
        EXPECT_EQ(desk().countwick, contacts == 0 ? 1 : 0);
        EXPECT_EQ(harness.log().count("Throw to bowler"), 1u);
    }
}

TEST_F(Fielding, PickUpByTheBallsHeightWithTheBoundsInTheLowerBand) {
    struct Case {
        float height;
        const char* take;
    };
    for (const Case& c :
         {Case{0.3f, "pick"}, Case{0.789f, "pick"}, Case{1.2f, "mm"}, Case{1.89f, "mm"}, Case{2.05f, "uu"}}) {
        SCOPED_TRACE(c.height);
        build({{Vec3(0, 0, 0)}});
        holdBall(Vec3(0.5f, c.height, 0));
        physicsSteps(1);
        ASSERT_TRUE(fielder(0).holder);
        for (const char* take : {"pick", "mm", "uu"}) {
            EXPECT_EQ(fielder(0).feild->getBool(take), std::string(take) == c.take) << take;
        }
        EXPECT_TRUE(fielder(0).feild->getBool("gg"));
    }
}

TEST_F(Fielding, TheTakeUsesTheDistanceMeasuredBeforeTheStepsMove) {
    build({{Vec3(0, 0, 0), 7}});
    judge().obj1 = true;
    holdBall(Vec3(2.4f, 0.0f, 0));
    physicsSteps(1);
    // 2.4 at the check, 2.26 after the move: taken on the next step.
    EXPECT_LT(glm::distance(placeOf(0), Vec3(2.4f, 0, 0)), 2.3f);
    EXPECT_FALSE(fielder(0).holder);
    physicsSteps(1);
    EXPECT_TRUE(fielder(0).holder);
}

TEST_F(Fielding, OfTwoFieldersInReachTheFirstTakesAndTheOtherWalksBack) {
    build({{Vec3(0, 0, 0)}, {Vec3(0, 0, 2)}});
    holdBall(Vec3(0, 0.5f, 1));
    judge().obj1 = true;
    physicsSteps(1);
    EXPECT_TRUE(fielder(0).holder);
    EXPECT_FALSE(fielder(1).holder);
    EXPECT_TRUE(fielder(1).react);
    EXPECT_EQ(harness.log().count("Throw to bowler"), 1u);
}

TEST_F(Fielding, ReleaseAtHandThenBackAtHisPlaceTwoSecondsLater) {
    build({{Vec3(10, 0, 5)}});
    const Vec3 place = placeOf(0);
    judge().obj1 = true;
    judge().ca = 1;
    holdBall(Vec3(12, 0.3f, 5));
    const double start = runtime().time().time();
    ASSERT_TRUE(harness.runUntil([&] { return fielder(0).holder; }, 1));
    const double take = runtime().time().time();
    ASSERT_TRUE(
        harness.runUntil([&] { return fielder(0).dont == 3 || glm::length(body().velocity()) > 0; }, 2));
    EXPECT_GE(runtime().time().time() - take, 0.5 - 1e-6);
    ASSERT_TRUE(harness.runUntil([&] { return glm::length(body().velocity()) > 0; }, 2));
    const double release = runtime().time().time();
    EXPECT_EQ(fielder(0).feild->currentStateName(), "hand");
    // Aimed from where he stands, two seconds to the target.
    const Vec3 expected = game::TestThrow::instance->CalculateThrowSpeed(
        fielder(0).transform().position(), throwTargets[0]->transform().position(), 2);
    EXPECT_LT(glm::distance(body().velocity(), expected), 0.5f);  // one step of gravity at most
    EXPECT_FALSE(fielder(0).feild->getBool("pick"));
    // Thrown out of his volume, he runs at his own speed again.
    ASSERT_TRUE(harness.runUntil([&] { return fielder(0).speed > 0; }, 1));
    EXPECT_EQ(fielder(0).speed, 7);
    ASSERT_TRUE(harness.runUntil([&] { return !fielder(0).holder; }, 3));
    EXPECT_NEAR(runtime().time().time() - release, 2.0, 0.03);
    EXPECT_EQ(placeOf(0), place);
    EXPECT_EQ(fielder(0).dont, 0);
    EXPECT_GT(release - start, 0.5);
}

TEST_F(Fielding, AFielderTheResetNeverReachesStillReleasesOnHisNextTake) {
    // The reset clears only the fielder in the instance slot (the last started), so
    // the others keep "tridle" from their last throw into their next pick-up.
    build({{Vec3(0, 0, 0)}, {Vec3(30, 0, 0)}});
    ASSERT_EQ(game::Fielde::instance.get(), &fielder(1));
    for (int take = 0; take < 2; ++take) {
        SCOPED_TRACE(take);
        judge().obj1 = true;
        judge().ca = 1;
        holdBall(Vec3(1.0f, 0.3f, 0));
        ASSERT_TRUE(harness.runUntil([&] { return fielder(0).holder; }, 1));
        ASSERT_TRUE(harness.runUntil([&] { return glm::length(body().velocity()) > 0; }, 3))
            << "never released";
        ASSERT_TRUE(harness.runUntil([&] { return !fielder(0).holder; }, 3));
        // The next run-up, then the scene reset as it runs.
        roster().Nos();
        roster().Resetfeilder();
        game::Fielde::instance->Tre();
        game::Fielde::instance->ResetField();
        harness.runFor(0.5f);
    }
}

TEST_F(Fielding, ABowlerWhoFieldsOnlyTurnsAndWalksBack) {
    build({{Vec3(0, 0, 0), 7, false, "Bowler"}, {Vec3(50, 0, 0)}});
    holdBall(Vec3(5, 0.5f, 5));
    judge().obj1 = true;
    physicsSteps(20);
    EXPECT_EQ(placeOf(0), Vec3(0, 0, 0));
    EXPECT_FALSE(fielder(0).holder);
    EXPECT_GT(glm::dot(fielder(0).transform().forward(), glm::normalize(Vec3(1, 0, 1))), 0.99f);
    // Someone else has the ball: he walks back to his place like the rest.
    fielder(0).transform().setPosition(Vec3(3, 0, 0));
    roster().hasReachedBall = true;
    physicsSteps(5);
    EXPECT_LT(glm::distance(placeOf(0), Vec3(1.5f, 0, 0)), 1e-5f);  // 15 units/s
    EXPECT_TRUE(fielder(0).react);
}

TEST_F(Fielding, AFarBallSlowsHimForTheDeliveryOnly) {
    build({{Vec3(0, 0, 0)}});
    holdBall(Vec3(61, 0.5f, 0));
    physicsSteps(2);
    EXPECT_EQ(fielder(0).speed, 1);
    // Between 50 and 60 he picks up slowly.
    ballObject().transform().setPosition(Vec3(55, 0.5f, 0));
    physicsSteps(50);
    EXPECT_NEAR(fielder(0).speed, 1 + 0.02f * 1.0f, 1e-4f);
    // The next run-up gives him his own speed back.
    roster().Nos();
    EXPECT_EQ(fielder(0).speed, 7);
}

TEST_F(Fielding, RosterFlagsByScene) {
    const auto raiseFlags = [&] {
        for (std::size_t i = 0; i < 2; ++i) {
            fielder(i).point = fielder(i).react = fielder(i).nik = fielder(i).holder = true;
            fielder(i).dont = 3;
        }
    };
    // In the scene "balling" the batting fielders are left alone.
    build({{Vec3(0, 0, 0)}, {Vec3(5, 0, 0)}}, "balling");
    raiseFlags();
    roster().Resetfeilder();
    EXPECT_TRUE(fielder(0).nik);
    EXPECT_EQ(fielder(1).dont, 3);
    build({{Vec3(0, 0, 0)}, {Vec3(5, 0, 0)}});
    raiseFlags();
    roster().Resetfeilder();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(fielder(i).point || fielder(i).react || fielder(i).nik || fielder(i).holder);
        EXPECT_EQ(fielder(i).dont, 0);
    }
    raiseFlags();
    roster().hasReachedBall = true;
    roster().Nos();
    EXPECT_FALSE(roster().hasReachedBall);
    EXPECT_FALSE(fielder(0).holder);
    EXPECT_TRUE(fielder(0).nik);  // the run-up clears only what the next delivery needs
    roster().Yess();
    EXPECT_TRUE(roster().hasReachedBall);
    EXPECT_TRUE(fielder(1).Reached);
    // An empty roster keeps the flag as it was.
    roster().fielders.clear();
    roster().Nos();
    EXPECT_TRUE(roster().hasReachedBall);
}

}  // namespace
