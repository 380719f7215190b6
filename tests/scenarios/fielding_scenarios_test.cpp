// Whole deliveries in the real scene "batting" after the stroke: catches in the
// field and behind, the keeper's take, the return to the bowler, fours, sixes,
// wides, the tenth wicket, the follow camera, and a whole innings by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batting/bal.h"
#include "batting/balai.h"
#include "batting/trigge.h"
#include "fielding/feildset.h"
#include "fielding/fielde.h"
#include "fielding/keepe.h"
#include "match/boundary.h"
#include "match/over.h"
#include "match/score.h"
#include "match/targtrig.h"
#include "match/wicketnoball.h"
#include "match/wide.h"
#include "menus/tosss.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "presentation/movecam.h"
#include "scenes/fielding_side.h"
#include "scenes/figure.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

const Vec3 kGoodLength{-0.5f, 0.0f, 14.5f};
constexpr float kMediumPace = 21.0f;

class FieldingScenario : public testing_support::BattingSceneTest {
  protected:
    // The good-length ball of the first delivery, struck at `dragAngle`, lofted
    // (the scene's first stroke) unless `alongTheGround`.
    void strike(float dragAngle, bool alongTheGround = false, float batSlider = 0.5f) {
        loadBatting();
        // The field of the death, with both straight men back.
        setField(scenes::batting::kSpreadField);
        ASSERT_TRUE(harness().setSlider("BatSpeedSlider", batSlider));
        if (alongTheGround) {
            game::ManagerScript::instance->ChangeBatElevation();
        }
        setDelivery(kGoodLength, kMediumPace, 0);
        ASSERT_TRUE(runUntilReleased());
        ASSERT_TRUE(runUntilBallZ(14.0f));
        swipe(dragAngle);
        ASSERT_TRUE(ball().toed);
    }

    game::Wicketnoball& desk() { return *game::Wicketnoball::instance; }
    game::boundary& judge() { return *game::boundary::instance; }
    game::keepe& keeper() { return *game::keepe::instance; }
    platform::Animator& umpire() { return *runtime().find("Umpire")->getComponent<platform::Animator>(); }
    bool umpireCameraOn() { return runtime().findIncludingInactive("UmpireCamera")->activeSelf(); }

    game::Fielde* holder() {
        for (platform::GameObject* entry : game::feildset::instance->fielders) {
            if (auto* fielder = entry->getComponent<game::Fielde>(); fielder->holder) {
                return fielder;
            }
        }
        return nullptr;
    }

    // Runs until `condition`, returning the game time it first held at.
    double timeWhen(const std::function<bool()>& condition, float seconds) {
        EXPECT_TRUE(harness().runUntil(condition, seconds));
        return now();
    }
};

TEST_F(FieldingScenario, CatchInTheDeepCountsOneWicketAndResetsFourSecondsLater) {
    strike(15);  // lofted towards long-off
    const double counted = timeWhen([&] { return desk().offf == 1; }, 6);
    ASSERT_NE(holder(), nullptr);
    EXPECT_EQ(holder()->gameObject().name(), "LongOff");
    EXPECT_EQ(judge().ca, 0);
    EXPECT_EQ(desk().countwick, 1);
    EXPECT_TRUE(game::feildset::instance->hasReachedBall);
    // The umpire's signal 2 s later, with his camera on for 2 s, then the reset.
    const double signal = timeWhen([&] { return umpire().getBool("out"); }, 3);
    EXPECT_NEAR(signal - counted, 2.0, 0.05);
    EXPECT_TRUE(umpireCameraOn());
    const double reset = timeWhen([&] { return ball().reseted; }, 3);
    EXPECT_NEAR(reset - counted, 4.0, 0.05);
    EXPECT_FALSE(umpireCameraOn());
    EXPECT_FALSE(umpire().getBool("out"));
    EXPECT_EQ(desk().countwick, 1);  // seen by the thrower again and again, counted once
    EXPECT_EQ(game::score::scorevalue, 0);
    EXPECT_FALSE(desk().wicket);
    EXPECT_TRUE(runtime().findIncludingInactive("BigScreen")->activeSelf());
}

TEST_F(FieldingScenario, EdgeIntoTheKeepersGlovesIsACatch) {
    strike(-150, true);  // a fine edge along the ground
    ASSERT_TRUE(harness().runUntil([&] { return keeper().reah; }, 2));
    harness().step();
    EXPECT_EQ(desk().countwick, 1);
    EXPECT_FALSE(keeper().isRoutineRunning("Waitthreesec"));  // the umpire's routine resets it
    EXPECT_EQ(holder(), nullptr);
    ASSERT_TRUE(harness().runUntil([&] { return ball().reseted; }, 5));
    EXPECT_EQ(desk().countwick, 1);
}

TEST_F(FieldingScenario, MissedBallInTheGlovesResetsTwoSecondsAfterTheTake) {
    loadBatting();
    ASSERT_TRUE(runUntilReleased());
    const double take = timeWhen([&] { return keeper().reah; }, 3);
    EXPECT_FALSE(ball().toed);
    harness().runFor(1.0f);
    const Vec3 gloves = scenes::handPoint(keeper().gameObject()).transform().position();
    EXPECT_LT(glm::distance(ball().transform().position(), gloves), 0.2f);  // held, not dropped
    platform::debugLog().clear();
    const double reset = timeWhen([&] { return ball().reseted; }, 3);
    EXPECT_NEAR(reset - take, 2.0, 0.05);
    EXPECT_EQ(desk().countwick, 0);
    // One reset for the one take; he is back at his place before the next run-up.
    harness().runFor(ball().runUpDelay - 0.2f);
    EXPECT_EQ(harness().log().count("other problem"), 1u);
    EXPECT_FALSE(keeper().reah);
    EXPECT_EQ(keeper().transform().position(), keeper().startpos);
}

TEST_F(FieldingScenario, GroundStrokeFieldedThrownInAndTakenByTheBowler) {
    strike(20, true);
    ASSERT_TRUE(harness().runUntil([&] { return holder() != nullptr; }, 6));
    game::Fielde* thrower = holder();
    EXPECT_EQ(judge().ca > 0, true);  // fielded after it bounced: no catch
    ASSERT_TRUE(harness().runUntil(
        [&] {
            return thrower->dont == 1 && thrower->throwToBowler && glm::length(ball().rb->velocity()) > 1;
        },
        3));
    // The bowler takes the return within his reach and resets the field 2 s later.
    ASSERT_TRUE(harness().runUntil(
        [&] {
            return glm::distance(ball().transform().position(), game::bal::instance->transform().position()) <
                   game::bal::kReach;
        },
        4));
    EXPECT_TRUE(game::trigge::instance->thrown);
    ASSERT_TRUE(harness().runUntil([&] { return ball().reseted; }, 3));
    EXPECT_EQ(desk().countwick, 0);
    EXPECT_EQ(harness().log().count("other problem"), 1u);
    // The next delivery comes by itself.
    EXPECT_TRUE(runUntilReleased());
}

TEST_F(FieldingScenario, IntoTheStandsFourAfterABounceSixOnTheFull) {
    struct Case {
        const char* stroke;
        float dragAngle;
        bool alongTheGround;
        int runs;
        float batSlider;
    };
    for (const Case& c : {Case{"lofted through the covers, bouncing short of the rope", 50, false, 4, 0.7f},
                          Case{"lofted over the keeper", -180, false, 6, 1.0f}}) {
        SCOPED_TRACE(c.stroke);
        restart();
        game::score::scorevalue = 0;
        strike(c.dragAngle, c.alongTheGround, c.batSlider);
        const double boundary = timeWhen([&] { return judge().time == 2; }, 8);
        EXPECT_EQ(game::score::scorevalue, c.runs);
        EXPECT_EQ(judge().obj1, c.runs == 4);
        EXPECT_TRUE(runtime().findIncludingInactive(c.runs == 4 ? "FourBanner" : "SixBanner")->activeSelf());
        const double signal = timeWhen([&] { return umpire().getBool(c.runs == 4 ? "four" : "six"); }, 3);
        EXPECT_NEAR(signal - boundary, 2.0, 0.05);
        EXPECT_TRUE(umpireCameraOn());
        const double reset = timeWhen([&] { return ball().reseted; }, 3);
        EXPECT_NEAR(reset - boundary, 4.0, 0.05);
        EXPECT_EQ(game::score::scorevalue, c.runs);  // no running runs on top
    }
}

// A lofted stroke bound for the stands: the prediction puts the landing marker
// there, and from that moment no fielder runs under it or after it.
TEST_F(FieldingScenario, EveryFielderGivesUpABallBoundForTheStands) {
    strike(-180, false, 1.0f);  // over the keeper for six
    ASSERT_TRUE(harness().runUntil([&] { return game::Targtrig::instance->outside; }, 3));
    harness().step();
    std::vector<Vec3> places;
    for (platform::GameObject* fielder : game::feildset::instance->fielders) {
        places.push_back(fielder->transform().position());
    }
    ASSERT_FALSE(places.empty());
    harness().runUntil([&] { return judge().sixx; }, 4);
    EXPECT_TRUE(judge().sixx);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const platform::GameObject& fielder = *game::feildset::instance->fielders[i];
        SCOPED_TRACE(fielder.name());
        EXPECT_TRUE(fielder.getComponent<game::Fielde>()->nik);
        EXPECT_LT(glm::distance(fielder.transform().position(), places[i]), 1e-4f);
    }
    EXPECT_EQ(holder(), nullptr);
}

TEST_F(FieldingScenario, WideScoresOneAndIsNoBall) {
    loadBatting();
    setDelivery(Vec3(game::balai::kMinimumTargetX, 0, game::balai::kMinimumTargetZ), kMediumPace, 0);
    ASSERT_TRUE(runUntilReleased());
    EXPECT_EQ(game::Over::instance->ovrs, 1);
    const double called = timeWhen([&] { return ball().notwide; }, 2);
    EXPECT_EQ(game::score::scorevalue, 1);
    EXPECT_EQ(game::Over::instance->ovrs, 0);
    EXPECT_TRUE(judge().wide);
    EXPECT_TRUE(runtime().findIncludingInactive("WideBanner")->activeSelf());
    // The keeper takes it, but the reset is the wide's.
    ASSERT_TRUE(harness().runUntil([&] { return keeper().reah; }, 2));
    EXPECT_TRUE(keeper().wee);
    EXPECT_FALSE(keeper().isRoutineRunning("Waitthreesec"));
    const double signal = timeWhen([&] { return umpire().getBool("wide"); }, 3);
    EXPECT_NEAR(signal - called, 2.0, 0.05);
    const double reset = timeWhen([&] { return ball().reseted; }, 3);
    EXPECT_NEAR(reset - called, 4.0, 0.05);
    EXPECT_FALSE(keeper().wee);
    EXPECT_EQ(game::score::scorevalue, 1);
    EXPECT_EQ(runtime().find("OverLabel")->getComponent<platform::Label>()->text, "over: 0.0");
    // The next ball is the first of the over again.
    ASSERT_TRUE(runUntilReleased());
    EXPECT_EQ(game::Over::instance->ovrs, 1);
}

TEST_F(FieldingScenario, TheTenthWicketEndsTheInningsOnceItsSignalIsSeen) {
    loadBatting();
    desk().countwick = 9;
    setDelivery(Vec3(0, 0, 17), 20, 0);  // at the stumps
    ASSERT_TRUE(runUntilReleased());
    ASSERT_TRUE(harness().runUntil([&] { return desk().countwick == 10; }, 3));
    const double wicket = now();
    ASSERT_TRUE(harness().runUntil([&] { return runtime().activeSceneName() != "batting"; }, 8));
    EXPECT_GE(now() - wicket, 3.9);  // the banner and the umpire's signal, to the reset
    EXPECT_EQ(runtime().activeSceneName(), "Toball");
    EXPECT_EQ(game::Tosss::which, 3);
}

TEST_F(FieldingScenario, FollowCameraChangesSideAtResetsAndZoomsByAFixedStepPerFrame) {
    strike(-180);  // lofted over the keeper, out of the delivery camera's view
    game::Movecam& camera = *game::Movecam::instance;
    const platform::Camera& view = *camera.cams;
    // The delivery camera has lost the ball: the follow camera has the picture and closes in.
    ASSERT_TRUE(harness().runUntil([&] { return view.enabled && view.fieldOfView < 59; }, 2));
    // A fixed step a frame, but never so narrow that the ground under the ball is lost.
    for (int frame = 0; frame < 3; ++frame) {
        const float before = view.fieldOfView;
        harness().step();
        EXPECT_NEAR(view.fieldOfView, std::max(before - 0.8f, camera.narrowestView()), 1e-3f) << frame;
    }
    const Vec3 start = camera.transform().position();
    std::vector<float> sides;
    for (int delivery = 0; delivery < 8; ++delivery) {
        ASSERT_TRUE(settleDelivery()) << delivery;
        const Vec3 at = camera.transform().position();
        sides.push_back(at.x);
        EXPECT_EQ(at.y, start.y);
        EXPECT_EQ(at.z, start.z);
        EXPECT_EQ(view.fieldOfView, 60.0f);
        EXPECT_FALSE(view.enabled);  // the delivery camera has the picture again
        ASSERT_TRUE(runUntilReleased());
    }
    EXPECT_NE(std::count(sides.begin(), sides.end(), 17.0f), 0);
    EXPECT_NE(std::count(sides.begin(), sides.end(), -17.0f), 0);
    EXPECT_EQ(std::count(sides.begin(), sides.end(), 17.0f) + std::count(sides.begin(), sides.end(), -17.0f),
              8);
}

TEST_F(FieldingScenario, AWholeTwoOverInningsPlaysToTheBreakByItself) {
    loadBatting();
    ASSERT_EQ(game::Over::overs, 12);
    // A batsman who plays at most balls, all round the wicket, and runs twice when he can.
    const std::vector<float> strokes = {20,   -60, 45,  0,  -100, 70,  -20, 10,
                                        -130, 35,  -45, 60, 5,    -80, 25,  -10};
    const auto alive = [&] { return game::ControllerScript::instance.get() != nullptr; };
    const auto ended = [&] { return !alive() || !game::Over::instance->decidedScene().empty(); };
    const auto runButton = [&] { return alive() && runtime().find("RunButton") != nullptr; };
    int deliveries = 0, wides = 0, wickets = 0, manualResets = 0, tally = 0;
    while (!ended() && deliveries < 30) {
        ASSERT_TRUE(runUntilReleased(15)) << deliveries;
        const int before = game::score::scorevalue;
        const float stroke = strokes[static_cast<std::size_t>(deliveries) % strokes.size()];
        ++deliveries;
        if (deliveries % 5 != 0 && runUntilBallZ(14.2f)) {
            swipe(stroke);
        }
        bool four = false, six = false, out = false, wide = false, runOut = false;
        int completed = 0;
        const auto watch = [&] {
            if (!alive()) {
                return true;
            }
            four = four || judge().fourr;
            six = six || judge().sixx;
            out = out || desk().offf == 1;
            wide = wide || ball().notwide;
            runOut = runOut || striker().RunOut();
            if (!ball().reseted) {
                completed = striker().poi;
            }
            return ball().reseted || ball().retbu->activeSelf();
        };
        for (int press = 0; press < 2; ++press) {
            if (harness().runUntil([&] { return watch() || runButton(); }, 4) && runButton() &&
                !ball().reseted) {
                harness().pressButton("RunButton");
                harness().runUntil([&] { return watch() || striker().poi == press + 1; }, 3);
            }
        }
        ASSERT_TRUE(harness().runUntil(watch, 15)) << deliveries;
        if (alive() && !ball().reseted) {
            ++manualResets;
            ASSERT_TRUE(settleDelivery());
        }
        // A catch scores nothing; before a run-out, the runs completed count.
        const int expected = wide ? 1 : four ? 4 : six ? 6 : out && !runOut ? 0 : completed;
        EXPECT_EQ(game::score::scorevalue - before, expected) << "delivery " << deliveries;
        tally += expected;
        wides += wide ? 1 : 0;
        wickets += out ? 1 : 0;
        harness().step(2);  // the innings ends the frame after the last ball's reset
    }
    // Its last ball seen out, the break follows.
    ASSERT_TRUE(harness().runUntil([&] { return runtime().activeSceneName() != "batting"; }, 2.5f));
    EXPECT_EQ(runtime().activeSceneName(), "Toball");
    EXPECT_EQ(manualResets, 0);
    EXPECT_EQ(deliveries - wides, 12);  // twelve counted balls
    EXPECT_LT(wickets, 10);
    EXPECT_EQ(game::score::scorevalue, tally);
    EXPECT_TRUE(game::Over::bat);
    EXPECT_EQ(runtime().find("TargetText")->getComponent<platform::Label>()->text,
              "You made " + std::to_string(tally) + "/" + std::to_string(wickets) +
                  " in 2.0 overs\nTarget: " + std::to_string(tally + 1) + " from 12 balls");
}

// The four that wins the match is seen: its banner, the signal and the final total, and
// only then the result; a tap on the screen goes there at once.
TEST_F(FieldingScenario, TheWinningFourIsSeenBeforeTheResultAndATapSkipsTheWait) {
    for (const bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tapped" : "waited");
        restart();
        game::resetMatchState();
        game::Tosss::which = 3;
        game::Over::bals = true;
        game::Aiscore::scorevalue = 2;
        strike(50, false, 0.7f);
        const double boundary = timeWhen([&] { return judge().time == 2; }, 8);
        EXPECT_EQ(game::score::scorevalue, 4);
        harness().step();
        EXPECT_EQ(runtime().activeSceneName(), "batting");
        EXPECT_EQ(game::Over::instance->decidedScene(), "win");
        EXPECT_TRUE(runtime().findIncludingInactive("FourBanner")->activeSelf());
        EXPECT_EQ(runtime().find("ScoreLabel")->getComponent<platform::Label>()->text, "4/0");
        if (tap) {
            harness().runFor(0.5f);
            harness().pointerDown({900, 200});
            harness().pointerUp({900, 200});
            EXPECT_EQ(runtime().activeSceneName(), "win");
            EXPECT_LT(now() - boundary, 1.0);
            continue;
        }
        timeWhen([&] { return umpire().getBool("four"); }, 3);
        EXPECT_EQ(runtime().activeSceneName(), "batting");
        ASSERT_TRUE(harness().runUntil([&] { return runtime().activeSceneName() == "win"; }, 3));
        EXPECT_GE(now() - boundary, 3.9);
    }
}

// Whoever settles a delivery first, it is reset once and the next ball is bowled once: a
// bowled ball (the umpire's signal seen whole), and a return the bowler takes.
TEST_F(FieldingScenario, EachDeliveryIsResetOnceAndTheNextBallBowledOnce) {
    for (const bool bowled : {true, false}) {
        SCOPED_TRACE(bowled ? "bowled" : "returned to the bowler");
        restart();
        game::resetMatchState();
        if (bowled) {
            loadBatting();
            setDelivery(Vec3(0, 0, 17), 20, 0);  // at the stumps
            ASSERT_TRUE(runUntilReleased());
            ASSERT_TRUE(harness().runUntil([&] { return desk().countwick == 1; }, 3));
            // Off the stumps and back to the bowler, who takes it while the umpire judges.
            harness().runFor(0.5f);
            ball().Stopball();
            ball().rb->setUseGravity(false);
            ball().transform().setPosition(game::bal::instance->transform().position() +
                                           Vec3(0.5f, 1.0f, 0.5f));
        } else {
            strike(20, true);
        }
        const double settling = now();
        const unsigned long resets = game::resetsSoFar(game::Innings::batting);
        const long released = ball().deliveriesReleased;
        int runUps = 0;
        bool wasRunningIn = game::bal::instance->isBallThrown;  // this delivery's run-up
        bool signalled = false;
        ASSERT_TRUE(harness().runUntil(
            [&] {
                signalled = signalled || umpire().getBool("out");
                const bool runningIn = game::bal::instance->isBallThrown;
                runUps += runningIn && !wasRunningIn ? 1 : 0;
                wasRunningIn = runningIn;
                return ball().deliveriesReleased > released;
            },
            15));
        EXPECT_EQ(game::resetsSoFar(game::Innings::batting), resets + 1);
        harness().runFor(1.5f);  // and nothing stale resets the new ball under way
        EXPECT_EQ(signalled, bowled);
        EXPECT_EQ(runUps, 1);
        EXPECT_EQ(ball().deliveriesReleased, released + 1);
        EXPECT_EQ(game::resetsSoFar(game::Innings::batting), resets + 1);
        if (bowled) {
            EXPECT_GE(now() - settling, 4.0);
        }
    }
}

// While the umpire signals a catch (banner, then his signal), neither the run button nor the
// reset button shows; after the reset the run button waits for the next stroke.
TEST_F(FieldingScenario, RunAndResetButtonsStayAwayWhileACatchIsSignalled) {
    strike(15);  // lofted towards long-off, caught there
    auto shown = [&](const char* name) { return runtime().findIncludingInactive(name)->activeInHierarchy(); };
    ASSERT_TRUE(harness().runUntil([&] { return shown("RunButton"); }, 3));  // offered as the ball flew
    ASSERT_TRUE(harness().runUntil([&] { return desk().offf == 1; }, 6));
    // Something offers the reset during the signal (as the 8 s watch can).
    runtime().findIncludingInactive("ResetButton")->setActive(true);
    bool ever = false;
    while (!ball().reseted) {
        harness().step();
        ever = ever || shown("RunButton") || shown("ResetButton");
        ASSERT_LT(now(), 20.0);
    }
    EXPECT_FALSE(ever);
    EXPECT_FALSE(harness().pressButton("RunButton"));
    EXPECT_FALSE(shown("RunButton"));
    EXPECT_FALSE(shown("ResetButton"));
}

}  // namespace
