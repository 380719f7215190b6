// The swipe panel and the bat, and the computer bowler: its choice of delivery,
// the release trigger and its watch for the returned ball.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>

#include "batting/balai.h"
#include "batting/bat_swipe_panel.h"
#include "batting/trigge.h"
#include "match/scorecard.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/sdl_audio.h"
#include "scenes/batting.h"
#include "support/innings_fixture.h"

using platform::Vec2;
using platform::Vec3;

namespace {

class SwipeAndBat : public testing_support::BattingSceneTest {
  protected:
    SwipeAndBat() {
        loadBatting();
        game::ManagerScript::instance->EnableBatSwipePanel();
        harness().step();
    }
    game::BatController& bat() { return *game::BatController::instance; }
    // Holds the ball still at a point, as if frozen in its flight.
    void holdBallAt(Vec3 position) {
        ball().transform().setPosition(position);
        harness().step(2);
    }
    int batHits() { return runtime().audio().playCount(platform::kBatHitClip); }
};

TEST_F(SwipeAndBat, NoStrokeUntilTheDragReachesTheMinimumThenItsDirectionThen) {
    holdBallAt(Vec3(-0.5f, 0.6f, 16.5f));
    const float minimum = game::BatSwipePanel::instance->minDrag;
    const Vec2 start(640, 400);
    harness().pointerDown(start);
    harness().pointerMove(start + Vec2(-minimum * 0.9f, 0));  // left, just short
    harness().step(30);
    EXPECT_FALSE(bat().isBatSwinged);
    EXPECT_TRUE(ball().touched);
    // Then on down: the stroke takes the direction from the start at that moment.
    harness().pointerMove(start + Vec2(-minimum * 0.9f, -minimum * 0.9f));
    EXPECT_TRUE(bat().isBatSwinged);
    EXPECT_TRUE(ball().toed);
    EXPECT_NEAR(bat().transform().eulerAngles().y, 45, 1e-3f);
    EXPECT_TRUE(harness().log().contains("45"));
}

TEST_F(SwipeAndBat, DragAngleIsNeverWrapped) {
    holdBallAt(Vec3(-0.5f, 0.6f, 16.5f));
    swipe(-270);  // to the left
    EXPECT_TRUE(harness().log().contains("-270"));
    EXPECT_TRUE(striker().batting->getBool("sweep"));  // the first target is pitched up
}

TEST_F(SwipeAndBat, SwingOutOfReachPlaysTheShotButStrikesNothing) {
    holdBallAt(Vec3(-0.5f, 1.2f, 12.0f));
    const int hits = batHits();
    swipe(0);
    EXPECT_TRUE(bat().isBatSwinged);
    EXPECT_TRUE(striker().batting->getBool("down"));
    EXPECT_EQ(batHits(), hits);
    EXPECT_FALSE(ball().toed);
    // No second swing on the delivery, even with the ball in reach now.
    holdBallAt(Vec3(-0.5f, 0.6f, 16.5f));
    swipe(0);
    EXPECT_FALSE(ball().toed);
}

TEST_F(SwipeAndBat, InReachButOutsideTheImpactVolumeTheBatSoundsAndMisses) {
    // Past the reach limit's start but not yet touching the volume.
    holdBallAt(Vec3(-0.5f, 0.6f, 14.35f));
    ASSERT_FALSE(game::perfect::instance->inimpact);
    const int hits = batHits();
    swipe(-45);
    EXPECT_EQ(batHits(), hits + 1);
    EXPECT_NEAR(bat().transform().eulerAngles().y, 315, 1e-3f);
    EXPECT_FALSE(ball().toed);
}

TEST_F(SwipeAndBat, BatStaysOnTheStripAndResetsToItsPlace) {
    const Vec3 place = bat().transform().position();
    bat().transform().setPosition(Vec3(5, place.y, place.z));
    harness().step();
    EXPECT_FLOAT_EQ(bat().transform().position().x, bat().boundaryPointX);
    bat().transform().setPosition(Vec3(-5, place.y, place.z));
    harness().step();
    EXPECT_FLOAT_EQ(bat().transform().position().x, -bat().boundaryPointX);

    holdBallAt(Vec3(-0.5f, 0.6f, 16.5f));
    swipe(45);
    ASSERT_TRUE(bat().isBatSwinged);
    bat().ResetBat();
    EXPECT_EQ(bat().transform().position(), place);
    EXPECT_FALSE(bat().isBatSwinged);
    EXPECT_NEAR(bat().transform().eulerAngles().y, 0, 1e-3f);
    EXPECT_NEAR(bat().transform().eulerAngles().x, 45, 1e-3f);  // the loft is kept
}

class ComputerBowler : public testing_support::BattingSceneTest {
  protected:
    ComputerBowler() { loadBatting(); }
    game::bal& bowler() { return *game::bal::instance; }
    platform::Animator& animator() { return *bowler().balling; }
};

TEST_F(ComputerBowler, DeliveriesStayInsideTheirRangesAndFollowTheBowlersType) {
    // A spinner turning the ball to -x: his own spin, and now and then one that goes straight on.
    game::balai::instance->bowlerStyle = game::BowlerStyle{2, 85.0f};
    std::set<int> types;
    // Told in the game's units, not by the code's own bounds: every ball pitches on
    // the strip in front of the striker (x -1.98 to 0.3, z 11.4 to 19) and reads
    // 95 to 150 km/h on the card, as every bowler's range does.
    for (int i = 0; i < 2000; ++i) {
        game::balai::instance->Setmark();
        const Vec3 target = ball().marker->transform().position();
        ASSERT_GE(target.x, -1.98f);
        ASSERT_LE(target.x, 0.3f);
        ASSERT_GE(target.z, 11.4f);
        ASSERT_LE(target.z, 19.0f);
        ASSERT_EQ(target.y, 0);
        const float shown = game::Scorecard::SpeedKmh(ball().ballSpeed);
        ASSERT_GE(shown, 95.0f - 1e-3f);
        ASSERT_LE(shown, 150.0f + 1e-3f);
        types.insert(ball().ballType);
    }
    EXPECT_EQ(types, (std::set<int>{0, 2}));  // never the other spin
    game::balai::instance->bowlerStyle = game::BowlerStyle{0, 140.0f};
    float fastest = 0;
    for (int i = 0; i < 200; ++i) {
        game::balai::instance->Setmark();
        EXPECT_EQ(ball().ballType, 0);
        fastest = std::max(fastest, game::Scorecard::SpeedKmh(ball().ballSpeed));
    }
    // A 140 km/h seamer reads about 140 on the card: his quickest a few km/h over it.
    EXPECT_GT(fastest, 140.0f);
    EXPECT_LT(fastest, 147.0f);
}

TEST_F(ComputerBowler, OnlyTheBowlerSetsOffTheReleaseOncePerDelivery) {
    platform::GameObject& walker = runtime().createObject("walker");
    walker.transform().setPosition(Vec3(-0.55f, 0, -3));
    walker.addComponent<platform::Collider>(platform::Shape::capsule(0.25f, 1.8f), false, Vec3(0, 0.9f, 0));
    walker.addComponent<platform::RigidBody>(80.0f).setKinematic(true);
    for (int i = 0; i < 40; ++i) {
        walker.transform().translate(Vec3(0, 0, 0.1f), platform::Space::World);
        harness().step();
    }
    EXPECT_FALSE(ball().isBallThrown);
    ASSERT_TRUE(runUntilReleased());
    EXPECT_EQ(game::Over::instance->ovrs, 1);
    // Walking back through it and in again releases nothing more.
    bowler().transform().setPosition(Vec3(-0.55f, 0, -3));
    harness().step();
    for (int i = 0; i < 40; ++i) {
        bowler().transform().translate(Vec3(0, 0, 0.1f), platform::Space::World);
        harness().step();
    }
    EXPECT_EQ(game::Over::instance->ovrs, 1);
}

TEST_F(ComputerBowler, TakesTheReturnedBallByItsHeightAndResetsOnce) {
    struct Case {
        float height;
        const char* take;  // nullptr: no catch animation
    };
    for (const Case& c : {Case{0.3f, "pick"}, Case{0.789f, "pick"}, Case{1.0f, "mm"}, Case{1.89f, "mm"},
                          Case{2.1f, nullptr}, Case{2.6f, "uu"}}) {
        SCOPED_TRACE(c.height);
        restart();
        loadBatting();
        clearTheField();
        setDelivery(Vec3(-0.5f, 0, 14.5f), 21, 0);
        ASSERT_TRUE(runUntilReleased());
        harness().runFor(2.1f);  // watching from 2 s after the release
        const Vec3 at = bowler().transform().position();
        ball().rb->setUseGravity(false);
        // Within 3 units of him, height included.
        ball().transform().setPosition(Vec3(at.x + 1.2f, c.height, at.z + 0.8f));
        ball().rb->setVelocity(Vec3(0, 0, -0.5f));
        harness().step(2);
        EXPECT_EQ(ball().rb->velocity(), Vec3(0.0f));
        for (const char* take : {"pick", "mm", "uu"}) {
            EXPECT_EQ(animator().getBool(take), c.take && std::string(take) == c.take) << take;
        }
        // Turned towards the ball on the ground plane, without tilting.
        EXPECT_NEAR(bowler().transform().forward().y, 0, 1e-5f);
        EXPECT_GT(bowler().transform().forward().x, 0.8f);
        const Vec3 targetBefore = ball().marker->transform().position();
        harness().runFor(1.9f);
        EXPECT_TRUE(ball().isBallThrown);
        harness().runFor(0.3f);
        // One reset 2 s after the take: the next delivery drawn once, the bowler at his mark.
        EXPECT_FALSE(ball().isBallThrown);
        EXPECT_EQ(harness().log().count("other problem"), 1u);
        EXPECT_NE(ball().marker->transform().position(), targetBefore);
        // Still standing at his mark before the next run-up.
        harness().runFor(ball().runUpDelay - 0.3f);
        EXPECT_EQ(harness().log().count("other problem"), 1u);
        EXPECT_EQ(bowler().transform().position(), bowler().startposition);
        EXPECT_TRUE(animator().getBool("throw"));
    }
}

}  // namespace
