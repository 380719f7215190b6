// The return-throw rule and the landing prediction against real flights under
// the scene's gravity, and the small helper that heads for the landing point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fielding/catc.h"
#include "fielding/field_fixture.h"
#include "fielding/fielde.h"

using platform::Vec3;

namespace {

class ThrowAndPrediction : public testing_support::FieldFixture {
  protected:
    void SetUp() override { build({}); }
    game::Predict& prediction() { return *game::Predict::instance; }
    game::TestThrow& throwRule() { return *game::TestThrow::instance; }

    // Lets the ball fly from `from` at `velocity` under gravity.
    void launch(Vec3 from, Vec3 velocity) {
        ballObject().transform().setPosition(from);
        body().setUseGravity(true);
        body().setVelocity(velocity);
    }
};

TEST_F(ThrowAndPrediction, ThrowSpeedCoversTheGroundInTheTimeButRisesByFourFifths) {
    ASSERT_EQ(runtime().physics().gravity(), Vec3(0, -20, 0));  // set by the rule's first frame
    struct Case {
        Vec3 start, target;
        float seconds;
        Vec3 expected;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 0, 0}, {10, 0, 0}, 2, {5, 16, 0}},
             {{0, 0, 0}, {0, 6, 0}, 2, {0, 3 + 16, 0}},  // straight up: no sideways part
             {{4, 1, 4}, {4, 1, -26}, 1, {0, 8, -30}},   // level, one second
             {{0, 0, 0}, {3, -2, 4}, 0.5f, {6, -4 + 4, 8}},
         }) {
        const Vec3 v = throwRule().CalculateThrowSpeed(c.start, c.target, c.seconds);
        EXPECT_LT(glm::distance(v, c.expected), 1e-4f)
            << c.expected.x << "," << c.expected.y << "," << c.expected.z;
    }
    // A real throw along the ground lands at four fifths of the way after 1.6 s.
    const Vec3 from(0, 0.5f, 0), to(0, 0.5f, -30);
    launch(from, throwRule().CalculateThrowSpeed(from, to, 2));
    ASSERT_TRUE(harness.runUntil([&] { return ballObject().transform().position().y < 0.5f; }, 3));
    EXPECT_NEAR(runtime().time().time(), 1.6 + 0.02, 0.05);
    EXPECT_NEAR(ballObject().transform().position().z, -24, 0.3f);
}

TEST_F(ThrowAndPrediction, GroundContactIsKeptUntilTheReset) {
    launch(Vec3(0, 0.5f, 0), Vec3(3, 0, 0));
    ASSERT_TRUE(harness.runUntil([&] { return throwRule().Hasbeenhit; }, 1));
    throwRule().Hasbeenhit = true;
    harness.runFor(0.5f);  // rolling on the ground, touching it again
    EXPECT_TRUE(throwRule().Hasbeenhit);
    throwRule().Res();
    EXPECT_FALSE(throwRule().Hasbeenhit);
}

TEST_F(ThrowAndPrediction, PredictedLandingMatchesTheFlight) {
    struct Case {
        Vec3 from, velocity;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 3.5f, 0}, {6, 14, -10}}, {{2, 4, 5}, {-12, 4, 9}}, {{0, 3.2f, 0}, {0, 20, 0}}}) {
        launch(c.from, c.velocity);
        prediction().Reset();
        harness.step();
        ASSERT_EQ(prediction().targ, 1);
        // y from the frame's own start, since the prediction runs on the frame's position.
        const float g = 20;
        const Vec3 at = ballObject().transform().position();
        const Vec3 v = body().velocity();
        const float t = (v.y + std::sqrt(v.y * v.y + 2 * g * at.y)) / g;
        const Vec3 expected(at.x + v.x * t, 0, at.z + v.z * t);
        EXPECT_LT(glm::distance(prediction().impactPos, expected), 1e-3f);
        // The marker keeps the point's x and z; its height is below 1.
        EXPECT_NEAR(marker->transform().position().x, expected.x, 1e-3f);
        EXPECT_NEAR(marker->transform().position().z, expected.z, 1e-3f);
        EXPECT_LT(marker->transform().position().y, 1.0f);
        // And the ball does come down there.
        ASSERT_TRUE(harness.runUntil([&] { return ballObject().transform().position().y < 0.1f; }, 5));
        const Vec3 landed = ballObject().transform().position();
        EXPECT_LT(glm::distance(Vec3(landed.x, 0, landed.z), expected), 0.5f);
    }
}

TEST_F(ThrowAndPrediction, OnePredictionPerDeliveryOnlyAboveThreeAndNotWhileWalkingBack) {
    // Below 3 units nothing is predicted.
    launch(Vec3(0, 2.9f, 0), Vec3(0, 0, 5));
    body().setUseGravity(false);
    harness.runFor(0.2f);
    EXPECT_EQ(prediction().targ, 0);
    // The first rise above 3 makes the one prediction; a later rise makes none.
    launch(Vec3(0, 3.1f, 0), Vec3(0, 5, 5));
    harness.step();
    ASSERT_EQ(prediction().targ, 1);
    const Vec3 first = marker->transform().position();
    launch(Vec3(20, 3.5f, 0), Vec3(0, 5, -5));
    harness.runFor(0.3f);
    EXPECT_EQ(marker->transform().position(), first);

    // A falling ball: the first sample is already below the ground plane.
    prediction().Reset();
    launch(Vec3(0, 5, 0), Vec3(0, -6, 4));
    harness.step();
    ASSERT_EQ(prediction().targ, 1);
    const float fall = -body().velocity().y;
    EXPECT_NEAR(marker->transform().position().y, -(fall * 0.1f) - 0.5f * 9.81f * 0.01f, 0.02f);
}

TEST_F(ThrowAndPrediction, NoPredictionWhileTheInstanceFielderWalksBack) {
    build({{Vec3(30, 0, 30)}});
    game::Fielde::instance->react = true;
    launch(Vec3(0, 3.5f, 0), Vec3(0, 5, 5));
    harness.runFor(0.2f);
    EXPECT_EQ(game::Predict::instance->targ, 0);
    game::Fielde::instance->react = false;
    harness.step();
    EXPECT_EQ(game::Predict::instance->targ, 1);
}

TEST_F(ThrowAndPrediction, ARisingBallEndsTheSearchEvenWithoutPlanarGravity) {
    runtime().physics().setPlanarGravity(0);
    // Fast enough that no sample ever comes below 1 without the planar pull.
    launch(Vec3(0, 4, 0), Vec3(3, 20, 0));
    harness.step();  // would never return if the search ran on
    EXPECT_EQ(prediction().targ, 1);
    EXPECT_TRUE(prediction().stop);
    EXPECT_LT(glm::distance(marker->transform().position(), prediction().impactPos), 1e-4f);
}

TEST_F(ThrowAndPrediction, HeadingForTheLandingPointOnlyOnItsSideOfTheMiddle) {
    platform::GameObject& chaser = runtime().createObject("Chaser");
    auto& heading = chaser.addComponent<game::Catc>();
    heading.ball = &prediction();
    // Zero counts as positive, for him and for the landing point alike.
    struct Case {
        float from, landing;
        bool heads;
    };
    for (const Case& c : {Case{5, 20, true}, Case{-5, 20, false}, Case{-5, -20, true}, Case{0, 20, true},
                          Case{0, -20, false}, Case{5, 0, true}, Case{-5, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "from z " << c.from << " to z " << c.landing);
        const Vec3 start(0, 0, c.from);
        chaser.transform().setPosition(start);
        prediction().impactPos = Vec3(10, 0, c.landing);
        harness.step(10);
        if (c.heads) {
            EXPECT_NEAR(glm::distance(chaser.transform().position(), start), 5 * 10 * 0.02f, 0.01f);
        } else {
            EXPECT_EQ(chaser.transform().position(), start);
        }
    }
}

}  // namespace
