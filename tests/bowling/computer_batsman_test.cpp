// The computer batsman reads the ball: its strokes follow the line and length it
// sees and the state of the match, in the real scene "balling".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "bowling/bat_ai.h"
#include "bowling/bat_ai_tuning.h"
#include "match/over.h"
#include "match/score.h"
#include "support/balling_fixture.h"

namespace {

using game::BallReading;
using game::BatAi;
using game::MatchSituation;
using game::StrokeDecision;

// Bearing of a stroke from its yaw: 0 straight, positive to the off side.
float bearingOf(float yaw) {
    float bearing = yaw;
    while (bearing > 180.0f) {
        bearing -= 360.0f;
    }
    while (bearing <= -180.0f) {
        bearing += 360.0f;
    }
    return bearing;
}

// The share of 400 decisions for one ball that pass a check (leaves and misses left out).
float shareOf(const BallReading& ball, const MatchSituation& match, float skill,
              const std::function<bool(const StrokeDecision&)>& check) {
    int played = 0, passed = 0;
    for (int i = 0; i < 400; ++i) {
        const StrokeDecision d = BatAi::decide(ball, match, game::BatsmanStrength{skill, 0});
        if (d.timing == BatAi::kNoSwing || d.timing == 0) {
            continue;
        }
        ++played;
        passed += check(d) ? 1 : 0;
    }
    return played > 0 ? static_cast<float>(passed) / static_cast<float>(played) : 0.0f;
}

class ComputerBatsman : public testing_support::BallingSceneTest {};

TEST_F(ComputerBatsman, TheStrokeFitsTheLineAndTheLength) {
    loadBalling();
    const MatchSituation start{};
    const auto offSide = [](const StrokeDecision& d) { return bearingOf(d.angle) > 0; };
    const auto legSide = [](const StrokeDecision& d) { return bearingOf(d.angle) < 0; };
    const auto square = [](const StrokeDecision& d) {
        const float across = std::abs(bearingOf(d.angle));
        return across > 55 && across < 125;
    };
    struct Case {
        const char* ball;
        BallReading reading;
        std::function<bool(const StrokeDecision&)> check;
        float atLeast;
    };
    const Case cases[] = {
        {"full outside off: through the off side", {-0.5f, 16.0f, -0.55f, 0, 20}, offSide, 0.8f},
        {"wide outside off: off side", {-0.9f, 14.5f, -1.0f, 0, 20}, offSide, 0.8f},
        {"full at the legs: leg side", {0.6f, 16.0f, 0.65f, 0, 20}, legSide, 0.8f},
        {"short at the stumps: square, pulled or cut", {0.0f, 12.5f, 0.0f, 0, 20}, square, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ball);
        EXPECT_GE(shareOf(c.reading, start, 0.8f, c.check), c.atLeast);
    }
    // Out of reach it is left alone, for the umpire to call.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(BatAi::decide({-1.0f, 12.0f, -1.6f, 2, 15}, start, {0.5f, 0}).timing, BatAi::kNoSwing);
    }
}

TEST_F(ComputerBatsman, TheLoftFollowsTheMatchAndNeverDropsBelowTheFloor) {
    loadBalling();
    const BallReading fullBall{0.6f, 16.0f, 0.65f, 0, 20};
    const auto lofted = [](const StrokeDecision& d) { return d.elevation > 10.0f; };
    // Nine down and a few runs wanted from plenty of balls: along the ground.
    const MatchSituation nineDown{30, 60, 9, 5, true};
    EXPECT_LT(shareOf(fullBall, nineDown, 0.5f, lofted), 0.05f);
    // Forty wanted from two overs with wickets in hand: in the air, often.
    const MatchSituation mustAttack{12, 60, 3, 40, true};
    EXPECT_GT(shareOf(fullBall, mustAttack, 0.5f, lofted), 0.35f);
    // A final's floor holds for every stroke, defence and leave included.
    for (int i = 0; i < 200; ++i) {
        EXPECT_GE(BatAi::decide(fullBall, nineDown, {0.85f, 15.0f}).elevation, 15.0f);
    }
}

// Made to loft by a final's floor, a stroke meant for the ground is chipped. Timed,
// it comes down short of the ring (24.5 and more away); mistimed, it is skied, and
// some carry to where a ring fielder coming in can take them.
TEST_F(ComputerBatsman, AtAFinalsFloorAMistimedChipHangsWhereTheRingCanTakeIt) {
    loadBalling();
    const BallReading goodLength{-0.3f, 14.5f, -0.3f, 0, 20};
    // Nine down with time to spare: nothing is lofted on purpose, every stroke is a chip.
    const MatchSituation nineDown{30, 60, 9, 5, true};
    int timed = 0, mistimed = 0, skied = 0, intoTheRing = 0;
    float longestTimed = 0;
    for (int i = 0; i < 800; ++i) {
        const StrokeDecision d = BatAi::decide(goodLength, nineDown, {0.9f, 15.0f});
        if (d.timing == 0 || d.timing == BatAi::kNoSwing || d.stroke == game::Stroke::defence ||
            d.stroke == game::Stroke::edge) {
            continue;
        }
        const float carry = d.strokeSpeed * d.strokeSpeed *
                            std::sin(2.0f * d.elevation * 3.14159265f / 180.0f) /
                            game::bat_ai_tuning::kGravity;
        if (carry > 30.0f) {
            continue;  // played over the ring, for the deep
        }
        if (d.timing == 2) {
            ++timed;
            longestTimed = std::max(longestTimed, carry);
        } else {
            ++mistimed;
            skied += d.elevation > 15.0f ? 1 : 0;
            intoTheRing += carry >= 18.0f ? 1 : 0;
        }
    }
    ASSERT_GT(timed, 100);
    ASSERT_GT(mistimed, 40);
    EXPECT_LT(longestTimed, 12.0f);
    EXPECT_EQ(skied, mistimed);
    EXPECT_GT(intoTheRing, mistimed / 5);
}

// A ball pitched up at the pads in line: across the line he is beaten far more often
// than with a straight bat, and an off-break turning in beats him more than a leg-break.
TEST_F(ComputerBatsman, AcrossTheLineToAFullBallAtThePadsIsBeaten) {
    loadBalling();
    const MatchSituation mustAttack{12, 60, 3, 40, true};
    struct Misses {
        int across = 0, acrossSwings = 0, straight = 0, straightSwings = 0, all = 0, swings = 0;
    };
    const auto missesOf = [&](const BallReading& ball) {
        Misses m;
        for (int i = 0; i < 4000; ++i) {
            const StrokeDecision d = BatAi::decide(ball, mustAttack, game::BatsmanStrength{0.45f, 0});
            if (d.timing == BatAi::kNoSwing) {
                continue;
            }
            const bool missed = d.timing == 0;
            ++m.swings;
            m.all += missed ? 1 : 0;
            if (d.stroke == game::Stroke::pull || d.stroke == game::Stroke::slog ||
                d.stroke == game::Stroke::glance) {
                ++m.acrossSwings;
                m.across += missed ? 1 : 0;
            } else if (d.stroke == game::Stroke::defence || d.stroke == game::Stroke::drive) {
                ++m.straightSwings;
                m.straight += missed ? 1 : 0;
            }
        }
        return m;
    };
    const auto rate = [](int missed, int swings) {
        return swings > 0 ? static_cast<float>(missed) / static_cast<float>(swings) : 0.0f;
    };
    const Misses seamer = missesOf({0.05f, 16.2f, 0.05f, 0, 20});
    ASSERT_GT(seamer.acrossSwings, 200);
    ASSERT_GT(seamer.straightSwings, 200);
    EXPECT_GT(rate(seamer.across, seamer.acrossSwings), 4.0f * rate(seamer.straight, seamer.straightSwings));
    EXPECT_GT(rate(seamer.across, seamer.acrossSwings), 0.15f);
    // The same slow ball turning in at the pads, and one turning away from outside them.
    const Misses offBreak = missesOf({-0.2f, 16.2f, 0.05f, 1, 15});
    const Misses legBreak = missesOf({0.3f, 16.2f, 0.05f, 2, 15});
    EXPECT_GT(rate(offBreak.straight, offBreak.straightSwings),
              2.0f * rate(legBreak.straight, legBreak.straightSwings));
}

// In the scene: the ball the player bowls is the ball the computer reads.
TEST_F(ComputerBatsman, ItReadsTheBallThePlayerBowls) {
    loadBalling();
    dragMarkerTo(-0.6f, 16.2f);
    bowl();
    ASSERT_TRUE(runUntilReleased());
    const BallReading reading = BatAi::readBall();
    EXPECT_NEAR(reading.pitchX, -0.6f, 0.05f);
    EXPECT_NEAR(reading.pitchZ, 16.2f, 0.05f);
    EXPECT_LT(reading.creaseX, -0.3f);
    // The stroke it chose is in the ball: an off-side stroke, or none.
    const StrokeDecision& chosen = BatAi::instance->last;
    EXPECT_TRUE(chosen.timing == BatAi::kNoSwing || chosen.timing == 0 || bearingOf(chosen.angle) > 0)
        << game::strokeName(chosen.stroke) << " at " << chosen.angle;
    EXPECT_EQ(ball().timing, chosen.timing);
    EXPECT_EQ(ball().angles, chosen.angle);
}

}  // namespace

namespace {

// The call to run, from what the batsmen see: go when the ball will be back later
// than the run takes with a margin to spare (more for each run already made), a
// third only after a long chase to the rope, turn back while it is the quicker way
// home, keep going past half-way.
TEST(ComputerRunning, TheCallFollowsTheTimeTheRunLeaves) {
    struct Case {
        const char* what;
        game::RunPicture picture;
        float skill;
        game::RunCall call;
    };
    const Case cases[] = {
        {"the ball deep in the outfield: run", {5.0f, 1.77f, 0, false}, 0.5f, game::RunCall::run},
        {"fielded in the ring, the return on its way: stay",
         {1.2f, 1.77f, 0, false},
         0.5f,
         game::RunCall::stay},
        {"just enough for a novice, not for the best", {1.6f, 1.77f, 0, false}, 0.0f, game::RunCall::run},
        {"just enough for a novice, not for the best", {1.6f, 1.77f, 0, false}, 1.0f, game::RunCall::stay},
        {"a first run with time to spare", {2.4f, 1.77f, 0, false, 0, 0.5f}, 0.5f, game::RunCall::run},
        {"the same time is too little for a second",
         {2.4f, 1.77f, 0, false, 1, 0.5f},
         0.5f,
         game::RunCall::stay},
        {"no third for a ball in the outfield", {6.0f, 1.77f, 0, false, 2, 0.7f}, 0.5f, game::RunCall::stay},
        {"a third for a long chase to the rope", {6.0f, 1.77f, 0, false, 2, 0.97f}, 0.5f, game::RunCall::run},
        {"fielded close early in the run: turn back",
         {0.6f, 1.4f, 0.2f, true},
         0.5f,
         game::RunCall::turnBack},
        {"fielded close past half-way: keep going", {0.6f, 0.7f, 0.6f, true}, 0.5f, game::RunCall::stay},
        {"running with time in hand: keep going", {3.0f, 1.2f, 0.3f, true}, 0.5f, game::RunCall::stay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game::callRun(c.picture, c.skill, 0.0f), c.call);
    }
}

class ComputerRuns : public testing_support::BallingSceneTest {};

// A firm push into the gap between mid-off and cover: the computer sets off by
// itself once the ball is far enough, and is home before the return.
TEST_F(ComputerRuns, ItRunsASingleIntoAGap) {
    loadBalling();
    releaseWith({2, 34, 0});
    // A push's pace, not the scene's drive.
    game::Controller::instance->BatSpeed(19.0f - 0.5f * ball().ballSpeed);
    bool ran = false;
    ASSERT_TRUE(harness().runUntil(
        [&] {
            ran = ran || game::Batsmanmove::instance->Running();
            return ball().reseted && !bowler().isBallThrown;
        },
        20));
    EXPECT_TRUE(ran);
    EXPECT_GE(game::Aiscore::scorevalue, 1);
    EXPECT_EQ(game::Wicketnoball::instance->countwick, 0);
}

}  // namespace
