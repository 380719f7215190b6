// The batting scene's delivered ball: the straight flight at the target, the
// bounce and its spin, the stroke handed over at the crease line, the timing
// grades, the trajectory markers, the reset and the manual reset offer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "batting/balai.h"
#include "fielding/feildset.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/sdl_audio.h"
#include "platform/widgets.h"
#include "scenes/batting.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

class DeliveredBall : public testing_support::BattingSceneTest {
  protected:
    DeliveredBall() { loadBatting(); }

    // Releases the ball at once, as the release trigger does.
    void release(Vec3 target, float speed, int type) {
        setDelivery(target, speed, type);
        ball().ThrowBall();
    }
    bool runUntilPitched() {
        return harness().runUntil([&] { return ball().firstBounce; }, 2);
    }
    int plays(const char* clip) { return runtime().audio().playCount(clip); }
};

TEST_F(DeliveredBall, ReleaseFliesStraightAtTheTargetWithoutGravityOncePerDelivery) {
    const Vec3 target(-1.0f, 0, 14.0f);
    release(target, 20, 0);
    const Vec3 expected = glm::normalize(target - scenes::batting::kBallRest) * 20.0f;
    EXPECT_LT(glm::distance(ball().rb->velocity(), expected), 1e-3f);
    EXPECT_EQ(game::Over::instance->ovrs, 1);
    ball().ThrowBall();  // a second release before the reset changes nothing
    EXPECT_EQ(game::Over::instance->ovrs, 1);
    EXPECT_LT(glm::distance(ball().rb->velocity(), expected), 1e-3f);
    harness().runUntil([&] { return ball().transform().position().z > 10.0f; }, 1);
    EXPECT_LT(glm::distance(ball().rb->velocity(), expected), 1e-3f);  // no gravity before the pitch
}

TEST_F(DeliveredBall, BounceTurnsBySpinAndAFasterBallTurnsLess) {
    struct Case {
        int type;
        float speed;
        float spinBy;  // expected sideways component, before normalising
    };
    const Vec3 target(-0.5f, 0, 13.0f);
    const float straightX = glm::normalize(target - scenes::batting::kBallRest).x;
    const float spin = 5.0f;  // the scene's spin factor
    for (const Case& c : {Case{0, 20, straightX}, Case{1, 20, spin / 20}, Case{2, 20, -spin / 20},
                          Case{1, 25, spin / 25}, Case{3, 20, 0.123f}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " speed " << c.speed);
        restart();
        loadBatting();
        ball().spinBy = 0.123f;  // a type the bounce does not know keeps what was there
        ball().spinScalar = spin;
        release(target, c.speed, c.type);
        const Vec3 before = ball().rb->velocity();
        ASSERT_TRUE(runUntilPitched());
        EXPECT_NEAR(ball().spinBy, c.spinBy, 1e-4f);
        EXPECT_TRUE(ball().rb->useGravity());
        const float turn = ball().rb->velocity().x - before.x;
        if (c.type == 1) {
            EXPECT_GT(turn, 2.0f);
        } else if (c.type == 2) {
            EXPECT_LT(turn, -2.0f);
        } else if (c.type == 0) {
            EXPECT_NEAR(ball().rb->velocity().x / ball().rb->velocity().z, before.x / before.z, 0.02f);
        }
    }
}

TEST_F(DeliveredBall, SteeperDeliveryLeavesThePitchSteeper) {
    std::vector<float> rise;
    for (float releaseHeight : {1.6f, 2.6f}) {
        SCOPED_TRACE(releaseHeight);
        restart();
        loadBatting();
        ball().transform().setPosition(Vec3(-0.3f, releaseHeight, -0.2f));
        ball().startPosition = ball().transform().position();
        release(Vec3(-0.3f, 0, 12.0f), 22, 0);
        const Vec3 released = ball().direction;
        ASSERT_TRUE(runUntilPitched());
        // The new upward part, before normalising, is the old downward one times the bounce factor and speed.
        const float expected = -released.y * ball().bounceScalar * 22 / released.z;
        EXPECT_NEAR(ball().direction.y / ball().direction.z, expected, 1e-4f);
        rise.push_back(ball().direction.y);
    }
    EXPECT_GT(rise[1], rise[0]);
}

TEST_F(DeliveredBall, ASecondPitchContactOnlySoundsAgain) {
    // A slow ball from low down bounces more than once before the striker.
    ball().bounceScalar = 0.0f;
    ball().transform().setPosition(Vec3(0, 0.5f, 6.0f));
    ball().startPosition = ball().transform().position();
    release(Vec3(0, 0, 8.0f), 6, 1);
    ASSERT_TRUE(runUntilPitched());
    harness().step();
    const Vec3 direction = ball().direction;
    const int first = plays(platform::kBounceClip);
    EXPECT_GE(first, 1);
    ASSERT_TRUE(harness().runUntil([&] { return plays(platform::kBounceClip) > first; }, 2));
    EXPECT_EQ(ball().direction, direction);
}

TEST_F(DeliveredBall, StrokeIsAppliedAtTheCreaseLineAndAFullTossGetsGravityThere) {
    struct Case {
        const char* name;
        Vec3 target;
        float swipeFromZ;
    };
    float speedAtHandOver = -1;
    for (const Case& c : {Case{"pitched, struck early in the window", Vec3(-0.5f, 0, 14.5f), 14.0f},
                          Case{"pitched, struck late in the window", Vec3(-0.5f, 0, 14.5f), 16.5f},
                          Case{"full toss", Vec3(-0.2f, 0, 19.0f), 15.5f}}) {
        SCOPED_TRACE(c.name);
        restart();
        loadBatting();
        setDelivery(c.target, 21, 0);
        ASSERT_TRUE(runUntilReleased());
        ASSERT_TRUE(runUntilBallZ(c.swipeFromZ));
        // A flick straight down that reaches the minimum drag on its first move.
        harness().pointerDown(platform::Vec2(640, 400));
        harness().pointerMove(platform::Vec2(640, 300));
        ASSERT_TRUE(ball().toed);
        const bool pitched = ball().firstBounce;
        // Until the ball reaches the line it flies on towards the striker.
        while (!ball().some) {
            EXPECT_TRUE(ball().setball);
            EXPECT_GT(ball().rb->velocity().z, 10.0f);
            EXPECT_LT(ball().transform().position().z, scenes::batting::kStrikerCreaseZ);
            harness().step();
        }
        EXPECT_TRUE(ball().rb->useGravity());
        EXPECT_EQ(pitched, std::string(c.name) != "full toss");
        EXPECT_TRUE(runtime().findIncludingInactive("InPlayLabel")->activeSelf());
        // The impulse has the same size however early the swipe came.
        const float speed = glm::length(ball().rb->velocity());
        EXPECT_NEAR(speed, ball().mybat + 0.5f * 21, 0.5f);
        if (speedAtHandOver > 0) {
            EXPECT_NEAR(speed, speedAtHandOver, 0.5f);
        }
        speedAtHandOver = speed;
    }
}

TEST_F(DeliveredBall, PitchContactsAfterTheStrokeChangeNothing) {
    setDelivery(Vec3(-0.5f, 0, 14.5f), 21, 0);
    ASSERT_TRUE(runUntilReleased());
    ASSERT_TRUE(runUntilBallZ(14.0f));
    // Straight back along the ground, over the pitch.
    game::ManagerScript::instance->ChangeBatElevation();
    swipe(0);
    ASSERT_TRUE(harness().runUntil([&] { return ball().some; }, 1));
    const Vec3 direction = ball().direction;
    const int bounces = plays(platform::kBounceClip);
    harness().runFor(0.6f);
    EXPECT_EQ(plays(platform::kBounceClip), bounces);
    EXPECT_EQ(ball().direction, direction);
}

TEST_F(DeliveredBall, TheFirstZoneAfterASwipeBeganGradesIt) {
    // Begun before the ball reaches any zone: the first one on its path grades it.
    setDelivery(Vec3(-0.5f, 0, 14.5f), 21, 0);
    ASSERT_TRUE(runUntilReleased());
    harness().pointerDown(platform::Vec2(640, 400));
    harness().pointerMove(platform::Vec2(640, 390));
    EXPECT_TRUE(ball().touched);
    ASSERT_TRUE(runUntilBallZ(19.0f));
    harness().pointerUp(platform::Vec2(640, 390));
    EXPECT_FALSE(ball().touched);
    EXPECT_TRUE(harness().log().contains("e"));
    EXPECT_NEAR(ball().slid->value(), 0.45f, 1e-5f);
    EXPECT_NEAR(ball().slide->value(), 2.0f, 1e-5f);
    EXPECT_FALSE(harness().log().contains("perd"));

    // Begun after the ball has passed every zone: no grade, and the reset forgets
    // it, so it grades nothing of the next delivery either.
    ASSERT_TRUE(runUntilBallZ(20.0f));
    swipe(0);
    EXPECT_TRUE(ball().touched);
    EXPECT_EQ(harness().log().count("e"), 1u);
    ASSERT_TRUE(settleDelivery());
    EXPECT_FALSE(ball().touched);
    ASSERT_TRUE(runUntilReleased());
    EXPECT_FALSE(ball().touched);
    ASSERT_TRUE(runUntilBallZ(19.0f));
    EXPECT_EQ(harness().log().count("e"), 1u);
}

}  // namespace
