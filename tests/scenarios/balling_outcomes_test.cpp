// What becomes of a delivery in the real scene "balling": the computer's stroke
// in and out of the impact volume, bowled, caught, four, six and wide, each
// credited to the computer's score, and the ends of both innings.
#include <gtest/gtest.h>

#include "bowling/controller.h"
#include "bowling/trigger.h"
#include "fielding/feildset.h"
#include "fielding/fielder.h"
#include "fielding/keeper.h"
#include "match/boundary.h"
#include "match/over.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/transfervalue.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "platform/audio.h"
#include "scenes/batting.h"
#include "support/balling_fixture.h"

using platform::Vec2;
using platform::Vec3;

namespace {

class BallingOutcome : public testing_support::BallingSceneTest {
  protected:
    int batHits() {
        return runtime().find("BatHitAudio")->getComponent<platform::AudioSource>()->playCount();
    }
    // Waits for the stroke's impulse, then returns the direction the ball leaves in.
    Vec3 leavingDirection() {
        EXPECT_TRUE(harness().runUntil([&] { return ball().some; }, 3));
        harness().step();
        const Vec3 velocity = ball().rb->velocity();
        return glm::normalize(Vec3(velocity.x, 0, velocity.z));
    }
    void aimAt(float x, float z) { dragMarkerTo(x, z); }
};

TEST_F(BallingOutcome, AStrokeInsideTheImpactVolumeLeavesAlongItsAngleAndOneOutsideRunsOnToTheKeeper) {
    // "perfect" connects; the ball leaves against the bat's facing: yaw 0 back past
    // the bowler, 90 to -x, -90 to +x.
    struct Case {
        float angle;
        Vec3 expected;
    };
    for (const Case& c : {Case{0, {0, 0, -1}}, Case{90, {-1, 0, 0}}, Case{-90, {1, 0, 0}},
                          Case{-45, {0.7071f, 0, -0.7071f}}}) {
        SCOPED_TRACE(c.angle);
        restart();
        loadBalling();
        releaseWith({2, c.angle, 0});
        const Vec3 direction = leavingDirection();
        EXPECT_TRUE(ball().toed);
        EXPECT_NEAR(direction.x, c.expected.x, 0.05f);
        EXPECT_NEAR(direction.z, c.expected.z, 0.05f);
    }

    // "early" swings before the impact volume: the stroke animation plays, the bat
    // sounds, the ball runs on untouched into the keeper's hands and he resets it.
    restart();
    loadBalling();
    const int before = batHits();
    releaseWith({0, 30, 20});
    ASSERT_TRUE(harness().runUntil([&] { return ball().keepit; }, 4));
    EXPECT_FALSE(ball().toed);
    EXPECT_EQ(batHits(), before + 1);
    EXPECT_TRUE(striker().batting->getBool("down"));
    EXPECT_TRUE(settleDelivery(4));
    EXPECT_EQ(game::Wicketnoball::instance->countwick, 0);
    EXPECT_EQ(game::Aiscore::scorevalue, 0);
}

TEST_F(BallingOutcome, ABallIntoTheStumpsIsBowledWithTheSound) {
    loadBalling();
    // At off stump, the computer beaten by an early swing: past his pads, through the gate.
    aimAt(-0.15f, 15.5f);
    const int before = batHits();
    releaseWith({0, 0, 10});
    ASSERT_TRUE(harness().runUntil([&] { return ball().stupo; }, 4));
    EXPECT_EQ(batHits(), before + 2);  // the swing and the stumps
    EXPECT_TRUE(ball().wicket->activeSelf());
    ASSERT_TRUE(harness().runUntil([&] { return game::Wicketnoball::instance->countwick == 1; }, 1));
    EXPECT_TRUE(settleDelivery(6));
    EXPECT_EQ(game::Wicketnoball::instance->countwick, 1);
    EXPECT_FALSE(ball().wicket->activeSelf());
}

TEST_F(BallingOutcome, CatchFourAndSixAreTheComputers) {
    struct Case {
        const char* what;
        float angle;
        float elevation;
        int runs;
        int wickets;
    };
    // A low loft into midwicket's hands, a ground stroke behind square leg, between
    // him and fine leg, to the rope, and off the fastest ball a high loft over backward point.
    for (const Case& c :
         {Case{"catch", -48, 16, 0, 1}, Case{"four", -118, 0, 4, 0}, Case{"six", 120, 40, 6, 0}}) {
        SCOPED_TRACE(c.what);
        restart();
        loadBalling();
        if (c.runs == 6) {
            ASSERT_TRUE(harness().setSlider("BallSpeedSlider", 1));
        }
        releaseWith({2, c.angle, c.elevation});
        ASSERT_TRUE(settleDelivery(16));
        EXPECT_EQ(game::Aiscore::scorevalue, c.runs);
        EXPECT_EQ(game::Wicketnoball::instance->countwick, c.wickets);
        EXPECT_EQ(ball().fstdigit * 6 + ball().teover, 1);
    }
}

// Square on either side a lofted stroke goes to a fielder placed for it (point and
// square leg of the attacking field the innings opens with), who holds it before
// it touches the ground.
TEST_F(BallingOutcome, ALoftedSquareStrokeIsCaughtByTheFielderInThatSector) {
    struct Case {
        float angle;
        const char* catcher;
    };
    for (const Case& c : {Case{95, "Point"}, Case{-92, "SquareLeg"}}) {
        SCOPED_TRACE(c.catcher);
        restart();
        loadBalling();
        releaseWith({2, c.angle, 12});
        ASSERT_TRUE(harness().runUntil([&] { return game::Wicketnoball::instance->wicket; }, 6));
        std::string holder;
        for (platform::GameObject* fielder : game::feildset::instance->fielders) {
            if (fielder->getComponent<game::Fielder>()->holder) {
                holder = fielder->name();
            }
        }
        EXPECT_EQ(holder, c.catcher);
        EXPECT_TRUE(settleDelivery(8));
        EXPECT_EQ(game::Wicketnoball::instance->countwick, 1);
        EXPECT_EQ(game::Aiscore::scorevalue, 0);
    }
}

// A chip skied off a mistimed stroke hangs long enough for the ring fielder it goes
// to, who comes in and takes it; the same stroke timed, flatter and held back, drops
// in front of him untouched.
TEST_F(BallingOutcome, ASkiedChipIsTakenByTheRingFielderComingIn) {
    struct Case {
        const char* what;
        float elevation, speed;
        int wickets;
    };
    for (const Case& c : {Case{"skied", 25, 23, 1}, Case{"timed", 15, 19, 0}}) {
        SCOPED_TRACE(c.what);
        restart();
        loadBalling();
        releaseWith({2, -50, c.elevation});
        game::Controller::instance->BatSpeed(c.speed - 0.5f * ball().ballSpeed);
        ASSERT_TRUE(settleDelivery(16));
        EXPECT_EQ(game::Wicketnoball::instance->countwick, c.wickets);
        if (c.wickets > 0) {
            const game::InningsCard* card = game::Scorecard::current();
            ASSERT_NE(card, nullptr);
            ASSERT_FALSE(card->deliveries.empty());
            EXPECT_EQ(card->deliveries.back().fielder, "Midwicket");
        }
    }
}

TEST_F(BallingOutcome, AWideAddsOneAndNoBall) {
    loadBalling();
    // Slow, short and wide outside off, turning away: it passes beyond the striker's reach.
    aimAt(-scenes::balling::kMarkerBoundX, 12.0f);
    while (game::Manager::instance->ballType != 2) {
        ASSERT_TRUE(harness().pressButton("BallTypeButton"));
    }
    ASSERT_TRUE(harness().setSlider("BallSpeedSlider", 0));
    releaseWith({2, 0, 0});
    ASSERT_TRUE(harness().runUntil([&] { return ball().notwide; }, 3));
    EXPECT_FALSE(ball().toed);
    EXPECT_EQ(game::Aiscore::scorevalue, 1);
    EXPECT_EQ(game::Over::instance->ovrs, 0);
    ASSERT_TRUE(settleDelivery(8));
    EXPECT_EQ(game::Aiscore::scorevalue, 1);
    EXPECT_EQ(ball().fstdigit * 6 + ball().teover, 0);
}

// No line is dead: over the marker's whole bounds, at either end of the speed
// range and with every type, a ball the computer plays with its best timing is
// either struck or, beyond the striker's reach, called wide.
TEST_F(BallingOutcome, EveryBallIsStruckOrCalledWide) {
    struct Spot {
        float x, z;
    };
    int wides = 0, struck = 0;
    for (const Spot spot : {Spot{-1.0f, 12.0f}, Spot{-1.0f, 14.5f}, Spot{-1.0f, 17.5f}, Spot{-0.7f, 12.0f},
                            Spot{-0.7f, 14.5f}, Spot{-0.5f, 16.0f}, Spot{1.0f, 12.0f}}) {
        for (const int type : {0, 1, 2}) {
            for (const float speed : {0.0f, 1.0f}) {
                SCOPED_TRACE(testing::Message()
                             << "x " << spot.x << " z " << spot.z << " type " << type << " speed " << speed);
                restart();
                loadBalling();
                aimAt(spot.x, spot.z);
                while (game::Manager::instance->ballType != type) {
                    ASSERT_TRUE(harness().pressButton("BallTypeButton"));
                }
                ASSERT_TRUE(harness().setSlider("BallSpeedSlider", speed));
                releaseWith({2, 90, 0});
                ASSERT_TRUE(harness().runUntil([&] { return ball().toed || ball().notwide; }, 3));
                harness().runFor(0.5);
                EXPECT_NE(ball().toed, ball().notwide);
                (ball().notwide ? wides : struck) += 1;
            }
        }
    }
    // The widest short balls turned away are out of reach; the rest are there to be hit.
    EXPECT_GT(wides, 0);
    EXPECT_GT(struck, wides);
}

// The innings ends at the reset of its last counted ball or at the tenth wicket:
// a first innings asks for "Tobat", a second for "win" or "loss".
TEST_F(BallingOutcome, TheInningsEndsInTheScenesOfItsPlaceInTheMatch) {
    struct Case {
        const char* name;
        bool second;
        int playerRuns;
        int computerRuns;
        bool tenthWicket;
        const char* scene;
    };
    for (const Case& c :
         {Case{"first innings, last ball", false, 0, 0, false, "Tobat"},
          Case{"first innings, tenth wicket", false, 0, 0, true, "Tobat"},
          Case{"chase short on the last ball", true, 20, 0, false, "win"},
          Case{"chase all out", true, 20, 0, true, "win"}, Case{"chase passed", true, 3, 0, false, "loss"}}) {
        SCOPED_TRACE(c.name);
        game::resetMatchState();
        restart();
        game::Transfervalue::overss = 2;
        if (c.second) {
            game::Tosss::which = 3;
            game::Over::bat = true;
            game::score::scorevalue = c.playerRuns;
        }
        loadBalling();
        if (c.tenthWicket) {
            game::Wicketnoball::instance->countwick = 9;
        } else {
            game::Over::instance->ovrs = game::Over::overs - 1;
            ball().fstdigit = 1;
            ball().teover = 5;
        }
        // Bowled, or a four: at its reset the innings is over, or the chase passes
        // the target on the way.
        if (c.tenthWicket) {
            aimAt(0.05f, 15.0f);
            releaseWith({0, 0, 0});
        } else {
            releaseWith({2, -118, 0});
        }
        ASSERT_TRUE(harness().runUntil([&] { return runtime().activeSceneName() != "balling"; }, 16));
        EXPECT_EQ(runtime().activeSceneName(), c.scene);
    }
}

}  // namespace
