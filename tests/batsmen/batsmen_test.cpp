// The striker and the non-striker in the scene "batting": the shot chosen by
// the stroke angle, running between the wickets, and the runs credited at the reset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/boundary.h"
#include "match/score.h"
#include "platform/animation.h"
#include "scenes/batting.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

const std::vector<const char*> kShots = {"coverdrive", "straight", "sweep", "agri",  "heli",
                                         "left",       "right",    "bak",   "ondown"};

class Batsmen : public testing_support::BattingSceneTest {
  protected:
    Batsmen() { loadBatting(); }
    game::Idlebater& nonStriker() { return *game::Idlebater::instance; }
    platform::Animator& strikerAnimator() { return *striker().batting; }
    float strikerZ() { return striker().transform().position().z; }
    void pressRun() {
        striker().Run();
        nonStriker().Run();
    }
    bool runUntilArrived(float z) {
        return harness().runUntil([&] { return strikerZ() == z; }, 2.5f);
    }
};

TEST_F(Batsmen, StrokeAngleChoosesTheShotByTheLength) {
    struct Case {
        float angle;
        const char* pitchedUp;  // target beyond z 13.5
        const char* shorter;
    };
    const std::vector<Case> cases = {
        {-5, "heli", "straight"},   {-4, "agri", "straight"},   {54, "agri", "straight"},
        {55, "coverdrive", "left"}, {80, "coverdrive", "left"}, {90, "left", "left"},
        {-30, "ondown", "right"},   {-115, "ondown", "bak"},    {-114, "ondown", "right"},
        {-165, "ondown", "bak"},    {-166, "sweep", "left"},    {-270, "sweep", "left"},
        {-271, nullptr, nullptr},   {91, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        for (float targetZ : {13.6f, 13.5f}) {
            SCOPED_TRACE(testing::Message() << c.angle << " at z " << targetZ);
            restart();
            loadBatting();
            ball().marker->transform().setPosition(Vec3(-0.5f, 0, targetZ));
            striker().Batanim(c.angle);
            const char* expected = targetZ > 13.5f ? c.pitchedUp : c.shorter;
            for (const char* shot : kShots) {
                EXPECT_EQ(strikerAnimator().getBool(shot), expected && std::string(shot) == expected) << shot;
            }
            EXPECT_EQ(strikerAnimator().getBool("down"), expected != nullptr);
        }
    }
}

TEST_F(Batsmen, TwoRunsThereAndBackAtTenUnitsASecond) {
    const double start = now();
    pressRun();
    harness().step();
    EXPECT_TRUE(strikerAnimator().getBool("runn"));
    EXPECT_TRUE(nonStriker().idlebat->getBool("ru"));
    ASSERT_TRUE(runUntilArrived(scenes::batting::kBowlerCreaseZ));
    // 17.7 units at 10 a second.
    EXPECT_NEAR(now() - start, 1.77, 0.05);
    EXPECT_EQ(striker().poi, 1);
    EXPECT_FALSE(strikerAnimator().getBool("runn"));
    pressRun();
    ASSERT_TRUE(runUntilArrived(scenes::batting::kStrikerCreaseZ));
    EXPECT_EQ(striker().poi, 2);
    harness().runFor(0.3f);
    EXPECT_FLOAT_EQ(nonStriker().transform().position().z, scenes::batting::kBowlerCreaseZ);
    // A third press stops all running for the delivery.
    pressRun();
    const float z = strikerZ();
    const float nonStrikerZ = nonStriker().transform().position().z;
    harness().runFor(0.5f);
    EXPECT_EQ(strikerZ(), z);
    EXPECT_EQ(nonStriker().transform().position().z, nonStrikerZ);

    striker().Rese();
    EXPECT_EQ(game::score::scorevalue, 2);
}

TEST_F(Batsmen, TurningBackBeforeMakingGroundCountsNoRun) {
    pressRun();
    harness().runFor(0.5f);
    pressRun();
    ASSERT_TRUE(runUntilArrived(scenes::batting::kStrikerCreaseZ));
    EXPECT_EQ(striker().poi, 0);
    striker().Rese();
    EXPECT_EQ(game::score::scorevalue, 0);
}

TEST_F(Batsmen, RunsDoNotCountOnADismissalOrABoundary) {
    struct Case {
        const char* name;
        bool wicketDuringTheRun;
        bool four;
    };
    for (const Case& c : {Case{"wicket raised before the run is made", true, false},
                          Case{"the delivery goes for four", false, true}}) {
        SCOPED_TRACE(c.name);
        restart();
        loadBatting();
        pressRun();
        harness().runFor(0.5f);
        if (c.wicketDuringTheRun) {
            game::Wicketnoball::instance->wicket = true;
        }
        harness().runFor(1.5f);
        if (c.four) {
            game::boundary::instance->fourr = true;
        }
        EXPECT_EQ(striker().poi, c.wicketDuringTheRun ? 0 : 1);
        striker().Rese();
        EXPECT_EQ(game::score::scorevalue, 0);
    }
}

TEST_F(Batsmen, RunButtonOnlyForAStruckBallFarAway) {
    struct Case {
        const char* name;
        float distance;
        bool struck;
        bool shown;
    };
    for (const Case& c :
         {Case{"struck, 19.9 away", 19.9f, true, false}, Case{"struck, 20.1 away", 20.1f, true, true},
          Case{"missed, 40 away", 40.0f, false, false}}) {
        SCOPED_TRACE(c.name);
        restart();
        loadBatting();
        ball().rb->setUseGravity(false);
        // A unit above his feet, held still.
        ball().transform().setPosition(striker().transform().position() +
                                       Vec3(0, 1, -std::sqrt(c.distance * c.distance - 1)));
        ball().toed = c.struck;
        harness().step(2);
        EXPECT_EQ(runtime().findIncludingInactive("RunButton")->activeSelf(), c.shown);
    }
}

TEST_F(Batsmen, ResetPutsBothBatsmenBackAsTheyStarted) {
    striker().Moveleft();
    striker().Moveleft();
    EXPECT_NEAR(striker().transform().position().x, scenes::batting::kStrikerStart.x - 0.4f, 1e-5f);
    striker().Batanim(45);
    pressRun();
    harness().runFor(1.0f);
    striker().Rese();
    EXPECT_EQ(striker().transform().position(), scenes::batting::kStrikerStart);
    EXPECT_NEAR(striker().transform().eulerAngles().y, 180, 1e-3f);
    for (const char* shot : kShots) {
        EXPECT_FALSE(strikerAnimator().getBool(shot)) << shot;
    }
    EXPECT_FALSE(strikerAnimator().getBool("down"));
    EXPECT_FALSE(strikerAnimator().getBool("runn"));
    EXPECT_EQ(nonStriker().transform().position(), nonStriker().defaultPosition);
    EXPECT_NEAR(nonStriker().transform().forward().z, 1, 1e-5f);
    EXPECT_FALSE(nonStriker().idlebat->getBool("ru"));
    // The guard offset is kept for the next press.
    striker().Moveright();
    EXPECT_NEAR(striker().transform().position().x, scenes::batting::kStrikerStart.x - 0.2f, 1e-5f);
}

}  // namespace
