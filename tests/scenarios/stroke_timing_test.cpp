// The timing of the player's stroke in the real scene "batting": one swipe met
// early, in time and late goes to different places at different speeds and says
// why on the screen; a lofted stroke mistimed hangs for the fielder under it,
// and the same stroke well timed at full power clears the field.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "batting/stroke_judgement.h"
#include "fielding/field_positions.h"
#include "fielding/fielde.h"
#include "match/boundary.h"
#include "match/wicketnoball.h"
#include "platform/widgets.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

// Pitched well before the bat: the ball comes on at one speed through the strokes below.
const Vec3 kGoodLength{-0.5f, 0.0f, 13.2f};
constexpr float kMediumPace = 21.0f;
// The swipe below reaches the stroke's length two frames after it starts: the
// ball meets the bat about this much nearer the striker than where it began.
constexpr float kSwipeLag = 1.25f;

class StrokeTiming : public testing_support::BattingSceneTest {
  protected:
    struct Flight {
        std::string grade;
        float bearing = 0;
        float speed = 0;
        float rise = 0;
    };

    // The first delivery, a good length on off stump, met with a swipe straight
    // down the screen (back past the bowler) as the ball comes to `contactZ`.
    Flight meet(float contactZ, bool lofted, float batSlider, std::uint32_t seed = 0) {
        const float swingZ = contactZ - kSwipeLag;
        restart(seed);
        loadBatting(true);
        EXPECT_TRUE(harness().setSlider("BatSpeedSlider", batSlider));
        if (!lofted) {
            game::ManagerScript::instance->ChangeBatElevation();  // the scene starts lofted
        }
        setDelivery(kGoodLength, kMediumPace, 0);
        EXPECT_TRUE(runUntilReleased());
        EXPECT_TRUE(runUntilBallZ(swingZ));
        swipe(0, 160, 1);
        EXPECT_TRUE(ball().toed);
        EXPECT_TRUE(harness().runUntil([&] { return ball().some; }, 1));
        harness().step();
        Flight flight;
        const platform::GameObject* grade = runtime().find("StrokeGrade");
        flight.grade = grade ? grade->getComponent<platform::Label>()->text : "";
        const Vec3 velocity = ball().rb->velocity();
        flight.bearing = game::bearingFrom(Vec3(0.0f), velocity);
        flight.speed = glm::length(velocity);
        flight.rise = velocity.y;
        return flight;
    }

    game::Fielde* holder() {
        for (platform::GameObject* entry : game::feildset::instance->fielders) {
            if (auto* fielder = entry->getComponent<game::Fielde>(); fielder->holder) {
                return fielder;
            }
        }
        return nullptr;
    }
};

TEST_F(StrokeTiming, EarlyInTimeAndLateSendOneSwipeToDifferentPlacesAtDifferentSpeeds) {
    // The ball comes at about 37 units a second off the pitch: 1.3 units is about 35 ms.
    const Flight early = meet(game::kBestContactZ - 1.4f, false, 0.6f);
    const Flight perfect = meet(game::kBestContactZ, false, 0.6f);
    const Flight late = meet(game::kBestContactZ + 1.4f, false, 0.6f);
    EXPECT_EQ(early.grade, "Early");
    EXPECT_EQ(perfect.grade, "Perfect");
    EXPECT_EQ(late.grade, "Late");
    // Straight back past the bowler when in time; early pulls it round to the leg
    // side (negative bearings), late leaves it going finer on the off side.
    EXPECT_NEAR(perfect.bearing, 0.0f, 10.0f);
    EXPECT_LT(early.bearing, perfect.bearing - 8.0f);
    EXPECT_GT(late.bearing, perfect.bearing + 8.0f);
    // Only the stroke in time has all the power.
    EXPECT_GT(perfect.speed, early.speed * 1.1f);
    EXPECT_GT(perfect.speed, late.speed * 1.1f);
}

TEST_F(StrokeTiming, AMistimedLoftHangsForTheFielderUnderItAndAWellTimedOneClearsTheField) {
    // Now and then such a stroke takes the edge instead: the first seed on which it does not.
    Flight mistimed;
    for (std::uint32_t seed = 11; seed < 30; ++seed) {
        mistimed = meet(game::kBestContactZ + 1.4f, true, 0.9f, seed);
        if (mistimed.grade != "Edged") {
            break;
        }
    }
    EXPECT_EQ(mistimed.grade, "Late");
    // Up steeply: more up than along.
    EXPECT_GT(mistimed.rise, 0.9f * glm::length(glm::vec2(ball().rb->velocity().x, ball().rb->velocity().z)));
    ASSERT_TRUE(harness().runUntil([&] { return holder() != nullptr; }, 6));
    EXPECT_EQ(game::Wicketnoball::instance->countwick, 1);
    // Taken by a fielder of the ring, who came in under it.
    const game::FieldPosition* catcher = game::findFieldPosition(holder()->gameObject().name());
    ASSERT_NE(catcher, nullptr) << holder()->gameObject().name();
    EXPECT_FALSE(catcher->deep) << catcher->name;

    const Flight clean = meet(game::kBestContactZ, true, 1.0f);
    EXPECT_EQ(clean.grade, "Perfect");
    const game::boundary& rope = *game::boundary::instance;
    ASSERT_TRUE(harness().runUntil([&] { return rope.sixx || rope.fourr || holder() != nullptr; }, 8));
    EXPECT_TRUE(rope.sixx || rope.fourr);
    EXPECT_EQ(game::Wicketnoball::instance->countwick, 0);
}

// The judgement itself over many strokes: edges come with the error, the pace and
// a stroke against the ball's line and length, and only good timing keeps the power.
TEST(StrokeJudgement, EdgesAndPowerFollowTheTimingThePaceAndTheBall) {
    struct Case {
        const char* name;
        game::StrokeAttempt attempt;
    };
    game::StrokeAttempt inTime;
    inTime.bearing = 20;
    inTime.pitchedZ = 15.8f;  // full: the drive is the stroke it asks for
    game::StrokeAttempt mistimed = inTime;
    mistimed.timingError = 0.06f;
    game::StrokeAttempt fast = inTime;
    fast.ballSpeed = 28;
    game::StrokeAttempt acrossTheLine = inTime;
    acrossTheLine.bearing = -90;
    acrossTheLine.lineX = -1.2f;  // wide outside off, slogged to leg
    const Case cases[] = {
        {"in time", inTime}, {"mistimed", mistimed}, {"fast", fast}, {"across", acrossTheLine}};
    std::vector<float> edges, power;
    for (const Case& c : cases) {
        platform::Random random(3);
        int edged = 0;
        float kept = 0;
        constexpr int kStrokes = 2000;
        for (int i = 0; i < kStrokes; ++i) {
            const game::StrokeResult result = game::JudgeStroke(c.attempt, random);
            edged += result.edged ? 1 : 0;
            kept += result.power;
        }
        edges.push_back(static_cast<float>(edged) / kStrokes);
        power.push_back(kept / kStrokes);
    }
    EXPECT_LT(edges[0], 0.03f);
    EXPECT_GT(edges[1], edges[0] * 3);
    EXPECT_GT(edges[2], edges[0]);
    EXPECT_GT(edges[3], edges[0]);
    EXPECT_GT(power[0], 0.95f);
    EXPECT_LT(power[1], 0.8f);
    // A fast ball leaves less time: the same error is a worse stroke against it.
    game::StrokeAttempt slowBall = mistimed, fastBall = mistimed;
    slowBall.ballSpeed = 15;
    fastBall.ballSpeed = 28;
    EXPECT_GT(game::GoodWindow(slowBall), game::GoodWindow(fastBall) * 1.3f);
}

// Lofting at full power a ball that does not call for it is the slogger's gamble:
// at a bouncer or a yorker it mostly finds the edge, and far more than a loft at a
// half-volley or the same loft swung at half power.
TEST(StrokeJudgement, AFullPowerLoftAtABallThatDoesNotCallForItFindsTheEdgeOrHangs) {
    const auto edgeShare = [](float pitchedZ, float power) {
        game::StrokeAttempt loft;
        loft.lofted = true;
        loft.power = power;
        loft.timingError = 0.01f;
        loft.pitchedZ = pitchedZ;
        platform::Random random(5);
        int edged = 0;
        constexpr int kStrokes = 2000;
        for (int i = 0; i < kStrokes; ++i) {
            edged += game::JudgeStroke(loft, random).edged ? 1 : 0;
        }
        return static_cast<float>(edged) / kStrokes;
    };
    const float halfVolley = edgeShare(15.8f, 1.0f);
    const float bouncer = edgeShare(11.8f, 1.0f);
    const float yorker = edgeShare(17.3f, 1.0f);
    EXPECT_LT(halfVolley, 0.05f);
    EXPECT_GT(bouncer, 0.8f);
    EXPECT_GT(yorker, halfVolley * 3);
    EXPECT_LT(edgeShare(11.8f, 0.5f), bouncer / 3);
    EXPECT_LT(edgeShare(17.3f, 0.5f), yorker / 2);
}

}  // namespace
