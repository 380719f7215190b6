// The striker and the non-striker in the scene "batting": the shot chosen by
// the stroke angle, running between the wickets, and the runs credited at the reset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fielding/feildset.h"
#include "fielding/keepe.h"
#include "match/boundary.h"
#include "match/score.h"
#include "platform/animation.h"
#include "platform/widgets.h"
#include "render/meshes.h"
#include "scenes/batting.h"
#include "support/balling_fixture.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

// Animator flags compared one by one, so a stray second shot fails as surely as a missing one.
// "down" is left out because it accompanies any shot and is checked separately.
const std::vector<const char*> kShots = {"coverdrive", "straight", "sweep", "agri",  "heli",
                                         "left",       "right",    "bak",   "ondown"};

// Runs are set up by hand: the ball is parked out of play, presses go straight to Run(), and the
// harness clock moves the batsmen. Rese() then credits what was completed.
class Batsmen : public testing_support::BattingSceneTest {
  protected:
    Batsmen() { loadBatting(); }
    // Fetched on each call, so no reference is kept across the restart() and loadBatting() in the
    // looping tests.
    game::Idlebater& nonStriker() { return *game::Idlebater::instance; }
    platform::Animator& strikerAnimator() { return *striker().batting; }
    float strikerZ() { return striker().transform().position().z; }
    void pressRun() { striker().Run(); }
    // A struck ball held still far out in the field, unfielded: runs may be taken.
    // The bowler is kept from running in for the next delivery meanwhile.
    void struckFarAway(Vec3 at = Vec3(30, 0.2f, 40)) {
        runtime().find("Bowler")->setActive(false);
        // Stopball() clears the velocity but leaves gravity as it is, so gravity must be off as
        // well or the ball would start falling again during the runs.
        ball().rb->setUseGravity(false);
        ball().Stopball();
        ball().transform().setPosition(at);
        // Without this flag the striker refuses to run and the run button stays hidden, whatever
        // the distance.
        ball().toed = true;
        harness().step(2);
    }
    // The fielding side has the ball, picked up off the ground, and it is at `at`.
    void fieldedAt(Vec3 at) {
        // Sets the fielding state directly instead of waiting for a fielder. Nothing is judged
        // until the caller steps the harness. Gravity is still off from struckFarAway(), so the
        // ball stays at `at` even when that is above the stumps.
        game::feildset::instance->hasReachedBall = true;
        game::boundary::instance->ca = 2;
        ball().Stopball();
        ball().transform().setPosition(at);
    }
    // Exact comparison works because an arriving batsman ends precisely on the crease value. It is
    // true at once if he already stands at z, so pass the crease he is running to. The 2.5 s limit
    // leaves room over the 1.77 s a run takes.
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
    // Neighbouring angles pin the edges of the bands: 54 and 55, -114 and -115, -165 and -166. For
    // example, -115 gives "ondown" with the target at 13.6 but "bak" at 13.5. A null means that
    // the angle plays no shot, as just past both ends at -271 and 91.
    const std::vector<Case> cases = {
        {-5, "heli", "straight"},   {-4, "agri", "straight"},   {54, "agri", "straight"},
        {55, "coverdrive", "left"}, {80, "coverdrive", "left"}, {90, "left", "left"},
        {-30, "ondown", "right"},   {-115, "ondown", "bak"},    {-114, "ondown", "right"},
        {-165, "ondown", "bak"},    {-166, "sweep", "left"},    {-270, "sweep", "left"},
        {-271, nullptr, nullptr},   {91, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // The limit itself belongs to the shorter length, so 13.5 must choose from the second
        // column.
        for (float targetZ : {13.6f, 13.5f}) {
            SCOPED_TRACE(testing::Message() << c.angle << " at z " << targetZ);
            restart();
            loadBatting();
            // Batanim() takes the length from the target marker, not from the ball, so the marker
            // has to be in place before the call.
            ball().marker->transform().setPosition(Vec3(-0.5f, 0, targetZ));
            striker().Batanim(c.angle);
            const char* expected = targetZ > 13.5f ? c.pitchedUp : c.shorter;
            for (const char* shot : kShots) {
                // The null test comes first: a std::string must not be compared with a null
                // pointer, and with no shot due it makes the expected value false for the whole
                // list.
                EXPECT_EQ(strikerAnimator().getBool(shot), expected && std::string(shot) == expected) << shot;
            }
            EXPECT_EQ(strikerAnimator().getBool("down"), expected != nullptr);
        }
    }
}

TEST_F(Batsmen, ThreeRunsThereAndBackAtTenUnitsASecond) {
    EXPECT_EQ(striker().NextPress(), game::RunPress::None);  // nothing struck yet
    // A press before the ball is struck must be dropped, not remembered for later.
    pressRun();
    harness().step();
    EXPECT_FALSE(striker().Running());
    struckFarAway();
    const double start = now();
    pressRun();
    harness().step();
    EXPECT_TRUE(strikerAnimator().getBool("runn"));
    EXPECT_TRUE(nonStriker().idlebat->getBool("ru"));
    ASSERT_TRUE(runUntilArrived(scenes::batting::kBowlerCreaseZ));
    // 17.7 units at 10 a second.
    EXPECT_NEAR(now() - start, 1.77, 0.05);
    // poi counts completed runs and goes up on arrival, not at the press.
    EXPECT_EQ(striker().poi, 1);
    EXPECT_FALSE(strikerAnimator().getBool("runn"));
    pressRun();
    ASSERT_TRUE(runUntilArrived(scenes::batting::kStrikerCreaseZ));
    EXPECT_EQ(striker().poi, 2);
    // The non-striker can reach his crease slightly after the striker, so he gets a moment before
    // his position is compared.
    harness().runFor(0.3f);
    EXPECT_FLOAT_EQ(nonStriker().transform().position().z, scenes::batting::kBowlerCreaseZ);
    pressRun();
    ASSERT_TRUE(runUntilArrived(scenes::batting::kBowlerCreaseZ));
    EXPECT_EQ(striker().poi, 3);
    harness().runFor(0.3f);
    // After an odd number of runs the two have changed ends; after two they were back where they
    // began.
    EXPECT_FLOAT_EQ(nonStriker().transform().position().z, scenes::batting::kStrikerCreaseZ);
    // Three is the most: a fourth press does nothing.
    EXPECT_EQ(striker().NextPress(), game::RunPress::None);
    pressRun();
    harness().runFor(0.5f);
    EXPECT_EQ(strikerZ(), scenes::batting::kBowlerCreaseZ);
    EXPECT_FALSE(striker().Running());

    // Runs reach the score here and not while they are being made.
    striker().Rese();
    EXPECT_EQ(game::score::scorevalue, 3);
}

TEST_F(Batsmen, TurningBackBeforeMakingGroundCountsNoRun) {
    struckFarAway();
    pressRun();
    // Half a second covers about 5 of the 17.7 units, well short of the far crease, so the next
    // press means turning round.
    harness().runFor(0.5f);
    EXPECT_EQ(striker().NextPress(), game::RunPress::TurnBack);
    pressRun();
    // Checked without a step in between: the direction changes within the press itself.
    EXPECT_FALSE(striker().RunningForwards());
    ASSERT_TRUE(runUntilArrived(scenes::batting::kStrikerCreaseZ));
    // Reaching a crease is not enough for a run; returning to the one he left adds nothing.
    EXPECT_EQ(striker().poi, 0);
    harness().runFor(0.3f);
    EXPECT_FLOAT_EQ(nonStriker().transform().position().z, scenes::batting::kBowlerCreaseZ);
    striker().Rese();
    EXPECT_EQ(game::score::scorevalue, 0);
}

TEST_F(Batsmen, RunsDoNotCountOnACatchOrABoundary) {
    struct Case {
        const char* name;
        bool catchDuringTheRun;
        bool catchAfterTheRun;
        bool four;
    };
    for (const Case& c : {Case{"caught before the run is made", true, false, false},
                          Case{"caught after a run was made", false, true, false},
                          Case{"the delivery goes for four", false, false, true}}) {
        SCOPED_TRACE(c.name);
        restart();
        loadBatting();
        struckFarAway();
        pressRun();
        harness().runFor(0.5f);
        if (c.catchDuringTheRun) {
            game::Wicketnoball::instance->Raise(game::Dismissal::Caught);
        }
        // With the 0.5 s before it this makes 2 s, longer than the 1.77 s of a run, so the run is
        // finished unless the catch stopped it.
        harness().runFor(1.5f);
        if (c.catchAfterTheRun) {
            game::Wicketnoball::instance->Raise(game::Dismissal::Caught);
            harness().step();
        }
        if (c.four) {
            game::boundary::instance->fourr = true;
        }
        // A run made before the catch or the four stays in poi. The zero score below therefore
        // comes from Rese() declining to credit it, not from a lost count.
        EXPECT_EQ(striker().poi, c.catchDuringTheRun ? 0 : 1);
        // The reset clears the dismissal before the striker credits: he still credits nothing.
        game::Wicketnoball::instance->wicket = false;
        striker().Rese();
        EXPECT_EQ(game::score::scorevalue, 0);
    }
}

TEST_F(Batsmen, RunOutAtEitherEndWhenTheFieldedBallBeatsTheRunner) {
    // Height 0.4 on the middle line, so the offsets in the table read as distances from the
    // stumps: 2.0 in x passes wide, 2.0 in y passes over at 2.4.
    const Vec3 striker_wicket(0, 0.4f, render::kStrikerStumpsZ);
    const Vec3 bowler_wicket(0, 0.4f, render::kBowlerStumpsZ);
    struct Case {
        const char* name;
        int runsFirst;  // runs completed before the ball comes in
        float runFor;   // seconds into the next run when it reaches the wicket (0: standing)
        Vec3 ballAt;
        bool keeperTakes;  // the keeper holds it by the striker's stumps
        bool out;
        // Depends on who is running to the broken wicket. On the first run the striker heads for
        // the bowler's end and the non-striker for the striker's; on the second they swap, so the
        // striker is out at his own end.
        bool strikerOut;  // the striker, not the non-striker, is the one out
    };
    // Times translate to ground covered at 10 units a second: 0.8 s is about 8 of 17.7, far from
    // home, while 1.6 s is about 16, leaving 1.7, which the bat's reach covers.
    const std::vector<Case> cases = {
        {"direct hit at the bowler's end, first run", 0, 0.8f, bowler_wicket + Vec3(0.3f, 0, 0.4f), false,
         true, true},
        {"direct hit at the striker's end, first run", 0, 0.8f, striker_wicket + Vec3(-0.5f, 0.3f, 0.6f),
         false, true, false},
        {"the keeper breaks the wicket, second run", 1, 1.0f, striker_wicket + Vec3(0, 0.6f, 1.5f), true,
         true, true},
        {"at the bowler's end, third run", 2, 1.2f, bowler_wicket, false, true, true},
        {"a throw that arrives late: both home", 1, 0, bowler_wicket, false, false, false},
        {"a dive: a bat's length from the crease is home", 0, 1.6f, bowler_wicket, false, false, false},
        {"a throw that comes in wide of the stumps", 0, 0.8f, bowler_wicket + Vec3(2.0f, 0, 0), false, false,
         false},
        {"a throw that flies over the stumps", 0, 0.8f, bowler_wicket + Vec3(0, 2.0f, 0), false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The score is not held by a scene object, and earlier cases credit one or two runs, so it
        // is cleared by hand.
        game::score::scorevalue = 0;
        loadBatting();
        struckFarAway();
        for (int run = 0; run < c.runsFirst; ++run) {
            pressRun();
            ASSERT_TRUE(harness().runUntil([&] { return striker().poi == run + 1; }, 2.5f));
            harness().runFor(0.3f);  // the non-striker makes his ground too
        }
        // A zero leaves both batsmen standing in their ground when the ball arrives, so a broken
        // wicket dismisses nobody.
        if (c.runFor > 0) {
            pressRun();
            harness().runFor(c.runFor);
        }
        if (c.keeperTakes) {
            // Set before the ball is placed, so the first step already sees it in the keeper's
            // hands and not as a direct hit.
            game::keepe::instance->reah = true;
        }
        fieldedAt(c.ballAt);
        harness().step(2);
        if (c.keeperTakes) {
            EXPECT_FALSE(striker().RunOut());  // gathering it takes a moment
            harness().runFor(0.3f);
        }
        EXPECT_EQ(striker().RunOut(), c.out);
        EXPECT_EQ(game::Wicketnoball::instance->countwick, c.out ? 1 : 0);
        if (c.out) {
            EXPECT_EQ(game::Wicketnoball::instance->how, game::Dismissal::RunOut);
            EXPECT_EQ(striker().StrikerRunOut(), c.strikerOut);
            EXPECT_FALSE(striker().Running());
            EXPECT_EQ(
                runtime().findIncludingInactive("WicketBanner")->getComponent<platform::Image>()->picture,
                "banner-run-out");
            // The batsmen stop: no run starts and none is made.
            const float z = strikerZ();
            pressRun();
            harness().runFor(0.5f);
            EXPECT_EQ(strikerZ(), z);
        }
        // The runs made count, the one in progress does not, whenever the reset comes.
        game::Wicketnoball::instance->wicket = false;
        striker().Rese();
        // A run out on the third run still credits 2, unlike a catch, which cancels completed runs
        // too.
        EXPECT_EQ(game::score::scorevalue, c.runsFirst);
    }
}

TEST_F(Batsmen, RunButtonOnlyForAStruckBallFarAway) {
    struct Case {
        const char* name;
        // Straight-line distance with height included: the ball sits 1 up and sqrt(d * d - 1)
        // along -z, so 20.1 means about 20.08 on the ground. The two struck cases bracket a limit
        // near 20.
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
        // The lookup includes inactive objects because the button is expected to be hidden in two
        // of the cases.
        EXPECT_EQ(runtime().findIncludingInactive("RunButton")->activeSelf(), c.shown);
    }
}

TEST_F(Batsmen, ResetPutsBothBatsmenBackAsTheyStarted) {
    struckFarAway();
    striker().Moveleft();
    striker().Moveleft();
    // Each move shifts the guard by 0.2, so two give 0.4.
    EXPECT_NEAR(striker().transform().position().x, scenes::batting::kStrikerStart.x - 0.4f, 1e-5f);
    striker().Batanim(45);
    pressRun();
    // About 10 of the 17.7 units: the reset has to break off a run in progress, with both batsmen
    // between the creases.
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
    // Rese() restores the position but not the stored offset: -0.4 plus one step of 0.2 gives
    // -0.2. Had the offset been cleared, this would be +0.2.
    EXPECT_NEAR(striker().transform().position().x, scenes::batting::kStrikerStart.x - 0.2f, 1e-5f);
}

}  // namespace

namespace {

// The counterpart for the innings in which the computer bats; runs go to Aiscore and the fielding
// state is read from Aiboundary.
class ComputerBatsmen : public testing_support::BallingSceneTest {
  protected:
    ComputerBatsmen() { loadBalling(); }
    // A struck ball held still far out in the field, unfielded.
    void struckFarAway() {
        runtime().find("Bowler")->setActive(false);
        ball().rb->setUseGravity(false);
        ball().Stopball();
        ball().transform().setPosition(Vec3(-30, 0.2f, -30));
        // No step is taken here, so the caller must step before asking for a run.
        ball().toed = true;
    }
};

TEST_F(ComputerBatsmen, TheComputerRunsByTheSameOperationsAndCanBeRunOut) {
    struct Case {
        const char* name;
        bool thrownIn;  // the fielded ball reaches the bowler's stumps during the first run
    };
    for (const Case& c : {Case{"run out going for one", true}, Case{"home for one", false}}) {
        SCOPED_TRACE(c.name);
        restart();
        loadBalling();
        game::Aiscore::scorevalue = 0;
        // The run is called here as the computer's batsman would call it.
        runtime().find("ComputerBatsman")->setActive(false);
        // Keeps the striker from starting or turning a run himself, which would upset the timing
        // below.
        striker().decidesOwnRuns = false;
        struckFarAway();
        harness().step(2);
        EXPECT_FALSE(striker().Running());
        EXPECT_EQ(striker().NextPress(), game::RunPress::Start);
        ASSERT_TRUE(striker().StartRun());
        // StartRun() reports whether a run began, and a second call during the run is refused
        // without disturbing the first.
        EXPECT_FALSE(striker().StartRun());  // already on his way
        harness().runFor(0.8f);
        if (c.thrownIn) {
            game::feildset::instance->hasReachedBall = true;
            game::Aiboundary::instance->ca = 2;
            // The ball was already stopped with gravity off, so moving it is enough; 0.2 to the
            // side still counts as hitting the stumps.
            ball().transform().setPosition(Vec3(0.2f, 0.3f, render::kBowlerStumpsZ));
            harness().step(2);
            EXPECT_TRUE(striker().RunOut());
            EXPECT_TRUE(striker().StrikerRunOut());
            EXPECT_EQ(game::Wicketnoball::instance->countwick, 1);
        } else {
            ASSERT_TRUE(harness().runUntil([&] { return striker().RunsCompleted() == 1; }, 1.5f));
        }
        game::Wicketnoball::instance->wicket = false;
        striker().Rese();
        // The interrupted run earns nothing, the completed one earns 1.
        EXPECT_EQ(game::Aiscore::scorevalue, c.thrownIn ? 0 : 1);
    }
}

}  // namespace
