// The umpiring in the real scene "batting": the dismissal desk, the boundary
// judge and the wide volume, each driven by the contacts and flags they watch.
#include <gtest/gtest.h>

#include <vector>

#include "batting/delivered_ball.h"
#include "fielding/feildset.h"
#include "fielding/keepe.h"
#include "match/boundary.h"
#include "match/over.h"
#include "match/score.h"
#include "match/wicketnoball.h"
#include "match/wide.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

class Umpiring : public testing_support::BattingSceneTest {
  protected:
    Umpiring() {
        loadBatting();
        clearTheField();
    }
    game::Wicketnoball& desk() { return *game::Wicketnoball::instance; }
    game::boundary& judge() { return *game::boundary::instance; }
    platform::GameObject& wideVolume() { return *runtime().findIncludingInactive("WideVolume"); }
    bool shown(const char* name) { return runtime().findIncludingInactive(name)->activeSelf(); }

    // The ball flying from `from` at `velocity`, gravity off, into what lies ahead.
    void fly(Vec3 from, Vec3 velocity) {
        ball().rb->setUseGravity(false);
        ball().transform().setPosition(from);
        ball().rb->setVelocity(velocity);
    }
    // Into the stands beyond the rope at square leg.
    void intoTheStands() { fly(Vec3(55, 3, 8), Vec3(30, 0, 0)); }
};

TEST_F(Umpiring, ADismissalRaisedAgainAndAgainCountsOnceAndTheResetComesFourSecondsLater) {
    ASSERT_TRUE(runUntilReleased());
    desk().wicket = true;
    harness().step();
    EXPECT_EQ(desk().countwick, 1);
    EXPECT_TRUE(game::feildset::instance->hasReachedBall);
    const double counted = now();
    for (int i = 0; i < 20; ++i) {
        desk().wicket = true;  // a second fielder, then the keeper
        harness().step();
    }
    EXPECT_EQ(desk().countwick, 1);
    ASSERT_TRUE(harness().runUntil([&] { return shown("UmpireCamera"); }, 3));
    EXPECT_NEAR(now() - counted, 2.0, 0.05);
    EXPECT_FALSE(shown("WicketBanner"));
    ASSERT_TRUE(harness().runUntil([&] { return !shown("UmpireCamera"); }, 3));
    EXPECT_NEAR(now() - counted, 4.0, 0.05);
    EXPECT_TRUE(ball().reseted);
    EXPECT_FALSE(desk().wicket);
    EXPECT_EQ(desk().offf, 0);
    EXPECT_TRUE(shown("BigScreen"));  // lit at the first signal, and it stays
}

TEST_F(Umpiring, ANoBallIsWorthOneRunOncePerDeliveryAndNoDismissal) {
    restart();
    loadBatting();  // with the keeper, who settles each delivery
    desk().noball = true;
    ASSERT_TRUE(runUntilReleased());
    desk().wicket = true;
    harness().runFor(1.0f);
    EXPECT_EQ(game::score::scorevalue, 1);
    EXPECT_EQ(desk().countwick, 0);
    ASSERT_TRUE(settleDelivery());
    // A legal one on a good length: no wide to add to the count.
    setDelivery(platform::Vec3(-0.5f, 0, 14.5f), 21, 0);
    ASSERT_TRUE(runUntilReleased());
    harness().runFor(1.0f);
    EXPECT_EQ(game::score::scorevalue, 2);  // the next delivery is another one
}

TEST_F(Umpiring, TheStandsScoreFourAfterTheOutfieldAndSixWithout) {
    struct Case {
        const char* name;
        bool grounded;
        bool pitched;
        int runs;
    };
    for (const Case& c : {Case{"after the outfield", true, false, 4}, Case{"on the full", false, false, 6},
                          Case{"after only the pitch", false, true, 6}}) {
        SCOPED_TRACE(c.name);
        restart();
        game::score::scorevalue = 0;
        loadBatting();
        clearTheField();
        ball().toed = ball().some = true;
        judge().obj1 = c.grounded;
        judge().ca = c.grounded || c.pitched ? 1 : 0;
        intoTheStands();
        ASSERT_TRUE(harness().runUntil([&] { return judge().obj2; }, 1));
        EXPECT_EQ(game::score::scorevalue, c.runs);
        EXPECT_TRUE(shown(c.runs == 4 ? "FourBanner" : "SixBanner"));
        EXPECT_TRUE(game::feildset::instance->hasReachedBall);
        // A second contact with the stands scores nothing more.
        intoTheStands();
        harness().runFor(0.5f);
        EXPECT_EQ(game::score::scorevalue, c.runs);
    }
}

TEST_F(Umpiring, NoBoundaryOnACatchOrAWideButTheFieldersStillStop) {
    for (const char* barred : {"caught", "wide"}) {
        SCOPED_TRACE(barred);
        restart();
        game::score::scorevalue = 0;
        loadBatting();
        clearTheField();
        if (std::string(barred) == "caught") {
            desk().wicket = true;
        } else {
            judge().wide = true;
        }
        intoTheStands();
        ASSERT_TRUE(harness().runUntil([&] { return judge().obj2; }, 1));
        EXPECT_EQ(game::score::scorevalue, 0);
        EXPECT_EQ(judge().time, 1);
        EXPECT_TRUE(game::feildset::instance->hasReachedBall);
    }
}

TEST_F(Umpiring, ContactsBeforeTheStrokeDoNotCount) {
    ASSERT_TRUE(runUntilReleased());
    ASSERT_TRUE(harness().runUntil([&] { return ball().firstBounce; }, 2));
    EXPECT_EQ(judge().ca, 0);  // pitched, not yet struck
    ball().some = true;
    fly(Vec3(10, 0.5f, 0), Vec3(0, -5, 0));
    ASSERT_TRUE(harness().runUntil([&] { return judge().obj1; }, 1));
    EXPECT_EQ(judge().ca, 1);
    EXPECT_TRUE(harness().log().contains("coll1"));
}

TEST_F(Umpiring, TheWideVolumeCountsOnlyAnUnplayedBallOnce) {
    struct Case {
        const char* name;
        bool touched, stupo, toed;
        int runs;
    };
    // (A swipe begun bars it too, but the timing zones the volume lies in clear that
    // flag as the ball enters them.)
    for (const Case& c : std::vector<Case>{{"unplayed", false, false, false, 1},
                                           {"off the stumps", false, true, false, 0},
                                           {"off the bat", false, false, true, 0}}) {
        SCOPED_TRACE(c.name);
        restart();
        game::score::scorevalue = 0;
        loadBatting();
        clearTheField();
        ASSERT_TRUE(runUntilReleased());
        ball().touched = c.touched;
        ball().stupo = c.stupo;
        ball().toed = c.toed;
        wideVolume().setActive(true);
        const int balls = game::Over::instance->ovrs;
        const Vec3 inside = wideVolume().transform().position();
        fly(inside - Vec3(0, 0, 2), Vec3(0, 0, 20));
        harness().runFor(0.3f);
        // Back through it on the same delivery: not a second wide.
        fly(inside - Vec3(0, 0, 2), Vec3(0, 0, 20));
        harness().runFor(0.3f);
        EXPECT_EQ(game::score::scorevalue, c.runs);
        EXPECT_EQ(game::Over::instance->ovrs, balls - c.runs);
        EXPECT_EQ(ball().notwide, c.runs == 1);
        EXPECT_EQ(judge().wide, c.runs == 1);
        EXPECT_EQ(game::keepe::instance->wee, c.runs == 1);
    }
}

TEST_F(Umpiring, TheWideVolumeDriftsWhileABatsmanStandsInIt) {
    platform::GameObject& volume = wideVolume();
    const Vec3 start = volume.transform().position();
    // Someone other than a batsman standing in it moves nothing.
    platform::GameObject& walker = runtime().createObject("Walker");
    walker.transform().setPosition(start);
    walker.addComponent<platform::Collider>(platform::Shape::capsule(0.3f, 1.8f), true, Vec3(0, 0.9f, 0));
    walker.addComponent<platform::RigidBody>(70.0f).setKinematic(true);
    const float step = runtime().time().fixedDeltaTime();
    for (int i = 0; i < 5; ++i) {
        runtime().frame(step);
    }
    EXPECT_EQ(volume.transform().position(), start);
    // A batsman: 0.2 along +x on each physics step of the overlap (not per internal
    // step), and it stays where it ends. Told in units, not by the code's constant:
    // the volume's path beside the crease is what decides which balls are wide.
    walker.setTag("Batsman");
    int moves = 0;
    for (int i = 0; i < 12; ++i) {
        const float before = volume.transform().position().x;
        runtime().frame(step);
        const float moved = volume.transform().position().x - before;
        if (moved != 0) {
            EXPECT_NEAR(moved, 0.2f, 1e-5f);
            ++moves;
        }
    }
    EXPECT_GT(moves, 0);
    walker.setActive(false);
    const Vec3 end = volume.transform().position();
    EXPECT_NEAR(end.x - start.x, 0.2f * static_cast<float>(moves), 1e-4f);
    harness().runFor(0.5f);
    EXPECT_EQ(volume.transform().position(), end);
    EXPECT_EQ(end.y, start.y);
    EXPECT_EQ(end.z, start.z);
}

}  // namespace
