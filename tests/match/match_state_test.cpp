// The match state that outlives scenes: the innings length, the end of each
// innings and of the match, the runs labels, the break screens and the toss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batting/controller_script.h"
#include "match/intermediari.h"
#include "match/match_result.h"
#include "match/number_format.h"
#include "match/over.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/transfervalue.h"
#include "match/wicketnoball.h"
#include "menus/forwarder.h"
#include "menus/tosss.h"
#include "platform/harness.h"
#include "platform/random.h"
#include "platform/widgets.h"
#include "support/innings_fixture.h"

using platform::GameObject;
using platform::Harness;
using platform::Runtime;

namespace {

// A small innings scene: the length carrier, the dismissal desk, the innings
// counter and the batting scene's ball, whose `change` ends the innings.
void buildInnings(Runtime& runtime) {
    runtime.createObject("Transfervalue").addComponent<game::Transfervalue>();
    runtime.createObject("Wicketnoball").addComponent<game::Wicketnoball>().balorbat = true;
    runtime.createObject("Match").addComponent<game::Over>();
    runtime.createObject("Ball").addComponent<game::ControllerScript>();
    GameObject& label = runtime.createObject("ScoreLabel");
    label.addComponent<platform::Label>(platform::Rect{0, 0, 100, 40}, "");
    label.addComponent<game::score>();
}

// Fixture for the rules that move a match from one innings to the next. Only "innings" holds
// working components; the four scenes it can lead to are empty, so a test reads the outcome from
// the active scene's name and from the static match state, which survives the load.
class MatchState : public testing_support::MatchStateTest {
  protected:
    MatchState() {
        harness.runtime().registerScene("innings", buildInnings);
        for (const char* name : {"Tobat", "Toball", "win", "loss"}) {
            harness.runtime().registerScene(name, [](Runtime&) {});
        }
    }
    void loadInnings() { harness.load("innings"); }
    std::string scene() { return harness.runtime().activeSceneName(); }
    // The three accessors dereference the current instance without a check, so they hold only
    // while an innings scene is loaded. They look it up on each call because every load builds new
    // components; a reference kept across a load would dangle.
    game::Over& over() { return *game::Over::instance; }
    game::Wicketnoball& desk() { return *game::Wicketnoball::instance; }
    game::ControllerScript& ball() { return *game::ControllerScript::instance; }

    Harness harness{3};
};

TEST_F(MatchState, EachNewChoiceOfOversIsTheLengthOfTheNextMatch) {
    struct Step {
        int chosen;  // what the menus write; 0 as a tournament saved before its length was picked
        int balls;
    };
    // The state is not reset between steps, so a length carried over from the previous match would
    // show: after 2 overs (12 balls), choosing 5 must give 30. A choice of 0 falls back to ten
    // overs, 60 balls.
    for (const Step& step : {Step{2, 12}, Step{5, 30}, Step{10, 60}, Step{0, 60}}) {
        game::Transfervalue::overss = step.chosen;
        loadInnings();
        EXPECT_EQ(game::Over::overs, step.balls) << step.chosen;
    }
}

TEST_F(MatchState, FirstInningsEndsAtTheLastBallsResetOrTheTenthWicket) {
    struct Case {
        const char* name;
        int wickets;
        int deliveries;  // counted deliveries of the 12
        bool lastBallReset;
        const char* expected;
    };
    // With 12 balls in the innings, the overs run out only when all 12 are counted and the ball
    // has been reset. A wide leaves the count at 11, so its reset ends nothing, and 12 counted
    // without a reset still waits. The tenth wicket needs neither.
    const std::vector<Case> cases = {
        {"last counted ball reset", 3, 12, true, "Toball"},
        {"tenth wicket, mid-delivery", 10, 7, false, "Toball"},
        {"wide on the last ball: one more to come", 3, 11, true, "innings"},
        {"twelve bowled, not yet reset", 3, 12, false, "innings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The toss order, chase flags and totals are statics that outlive scenes, so without this
        // reset a case would start from the last one's result.
        game::resetMatchState();
        game::Tosss::which = 1;
        game::Transfervalue::overss = 2;
        loadInnings();
        // The counts belong to components made by the load, so they can be set only after it.
        over().ovrs = c.deliveries;
        desk().countwick = c.wickets;
        ball().change = c.lastBallReset;
        // Two steps let the end be noticed without the scene changing; the wait that follows then
        // covers the whole last-ball delay.
        harness.step(2);
        EXPECT_EQ(scene(), "innings");  // the last ball is seen out first
        harness.runFor(game::Over::kLastBallSeconds);
        EXPECT_EQ(scene(), c.expected);
        const bool ended = std::string(c.expected) == "Toball";
        EXPECT_EQ(game::Over::bat, ended);
        // Here 1 means the player bats first and 3 marks the second innings. An innings that goes
        // on must leave the 1 alone, or the chase would be judged too early.
        EXPECT_EQ(game::Tosss::which, ended ? 3 : 1);
    }
}

// The end is decided in one frame and acted on later. The test steps single frames to see both
// moments: the decision at once, and the counts cleared only when the next scene is asked for.
TEST_F(MatchState, EndingTheFirstInningsClearsTheInningsCounts) {
    game::Tosss::which = 1;
    game::Transfervalue::overss = 2;
    loadInnings();
    desk().countwick = 10;
    over().ovrs = 9;
    harness.runtime().frame(1.0f / 60);  // the frame that sees the tenth wicket
    EXPECT_EQ(over().decidedScene(), "Toball");
    // The scoreboard keeps the innings' counts while its last ball is seen out.
    while (harness.runtime().pendingSceneName().empty() && harness.runtime().time().time() < 5) {
        // Checked before each frame, so the frame that clears the counts is not itself tested
        // against 10. The five-second limit in the loop's condition stops it from running forever
        // if no scene is ever requested.
        EXPECT_EQ(desk().countwick, 10);
        harness.runtime().frame(1.0f / 60);
    }
    // The next scene is pending but not yet swapped in, so the desk and the over counter still
    // exist and can be read here.
    EXPECT_EQ(desk().countwick, 0);
    EXPECT_EQ(over().ovrs, 0);
    EXPECT_EQ(harness.runtime().pendingSceneName(), "Toball");
}

// The mirror of batting first: with the order at 2 the computer's innings ends, so the player
// chases next and only bals is set.
TEST_F(MatchState, BowlingFirstInningsEndsWithTobat) {
    game::Tosss::which = 2;
    loadInnings();
    desk().countwick = 10;
    harness.runFor(game::Over::kLastBallSeconds + 0.1f);
    EXPECT_EQ(scene(), "Tobat");
    EXPECT_TRUE(game::Over::bals);
    EXPECT_FALSE(game::Over::bat);
}

TEST_F(MatchState, SecondInningsResult) {
    struct Case {
        const char* name;
        bool playerChases;  // bals; otherwise the computer chases (bat)
        int player, computer, wickets;
        bool lastBallReset;
        const char* expected;
    };
    // A chase is won only by passing the total, at once and without waiting for the reset: 58
    // against 57 ends it, 57 does not. Passing also outranks being all out, so the computer's 60
    // for 10 against 57 is the player's loss. Level scores load the scene of a failed chase, here
    // "loss" because the player is chasing.
    const std::vector<Case> cases = {
        {"player passes the target mid-delivery", true, 58, 57, 2, false, "win"},
        {"player level at the last ball", true, 57, 57, 2, true, "loss"},
        {"player all out below", true, 40, 57, 10, false, "loss"},
        {"player one short with balls left", true, 56, 57, 4, false, "innings"},
        {"computer passes the player's total", false, 57, 58, 2, false, "loss"},
        {"computer all out below", false, 57, 40, 10, false, "win"},
        {"computer all out having passed", false, 57, 60, 10, false, "loss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::resetMatchState();
        game::Tosss::which = 3;
        game::Transfervalue::overss = 2;
        (c.playerChases ? game::Over::bals : game::Over::bat) = true;
        // Totals can be set before the load because this innings scene has only the player's runs
        // label, which keeps its total. The computer's label would set its own back to 0 as it
        // starts.
        game::score::scorevalue = c.player;
        game::Aiscore::scorevalue = c.computer;
        loadInnings();
        desk().countwick = c.wickets;
        // The last ball needs both parts, the full count of 12 and the reset; either alone would
        // leave the innings running.
        if (c.lastBallReset) {
            over().ovrs = game::Over::overs;
            ball().change = true;
        }
        harness.runFor(game::Over::kLastBallSeconds + 0.1f);
        EXPECT_EQ(scene(), c.expected);
    }
}

TEST_F(MatchState, LevelScoresAreATieOrInATournamentGoToTheOneOverEliminator) {
    struct Case {
        const char* name;
        bool tournament;
        int playerRuns, playerWickets, playerFours;  // the player's eliminator innings, chasing 9/2
        const char* expected;
        const char* margin;
    };
    const std::vector<Case> cases = {
        {"a quick match ends level", false, 0, 0, 0, "win", "Both sides made 57 runs"},
        {"the eliminator's target passed", true, 10, 0, 0, "win",
         "You won the one-over eliminator, 10/0 to 9/2"},
        {"short of it, two wickets down", true, 5, 2, 0, "loss",
         "Blue won the one-over eliminator, 9/2 to 5/2"},
        {"level again: more boundaries in the match", true, 9, 2, 1, "win",
         "Level again in the eliminator: You won on boundaries, 1 to 0"},
        {"level on boundaries too: the side that batted first", true, 9, 2, 0, "win",
         "Level in the eliminator and on boundaries: You won, having batted first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::resetMatchState();
        game::Forwarder& settings =
            harness.runtime().createObject("Forwarder").addComponent<game::Forwarder>();
        // This flag alone separates the two outcomes of a level match: off, it ends as a tie; on,
        // it goes to the eliminator.
        settings.Cup = c.tournament;
        settings.team = 0;
        settings.team2 = 1;
        harness.step();
        ASSERT_EQ(game::Forwarder::instance.get(), &settings);
        // The player made 57 first; the computer's chase ends level, all out.
        game::Tosss::which = 3;
        game::Over::bat = true;
        game::Transfervalue::overss = 2;
        game::score::scorevalue = 57;
        game::Aiscore::scorevalue = 57;
        loadInnings();
        desk().countwick = 10;
        harness.runFor(game::Over::kLastBallSeconds + 0.1f);
        if (c.tournament) {
            // The computer batted second, so it bats first in the eliminator: the player bowls.
            ASSERT_EQ(scene(), "Toball");
            EXPECT_EQ(game::Eliminator::stage, 1);
            EXPECT_EQ(game::Tosss::which, 2);
            // The eliminator counts its runs in the same totals as the match, so they start again
            // from 0 and the match's 57 each must be kept elsewhere until the end.
            EXPECT_EQ(game::score::scorevalue, 0);
            loadInnings();
            // One over, although the chosen length is still 2 overs and would give 12 balls.
            EXPECT_EQ(game::Over::overs, 6);
            game::Aiscore::scorevalue = 9;
            desk().countwick = 2;  // two wickets end it
            harness.runFor(game::Over::kLastBallSeconds + 0.1f);
            ASSERT_EQ(scene(), "Tobat");
            EXPECT_EQ(game::Eliminator::stage, 2);
            loadInnings();
            for (int four = 0; four < c.playerFours; ++four) {
                // Crediting a four puts it on the scorecard, where boundaries are counted, but
                // also adds 4 to the player's total. The total is therefore assigned after this
                // loop; the other way round, 9 would become 13 and the scores would not be level.
                game::Scorecard::Credit(game::Innings::batting, game::RunKind::Four, 4);
            }
            game::score::scorevalue = c.playerRuns;
            desk().countwick = c.playerWickets;
            over().ovrs = game::Over::overs;
            ball().change = true;
            harness.runFor(game::Over::kLastBallSeconds + 0.1f);
        }
        EXPECT_EQ(scene(), c.expected);
        // The result tells the match's own totals, with the eliminator beside them.
        EXPECT_EQ(game::score::scorevalue, 57);
        EXPECT_EQ(game::Aiscore::scorevalue, 57);
        const game::MatchResult result = game::currentMatchResult(scene() == "win");
        // The tied quick match also ends in the "win" scene, since the computer's chase failed, so
        // the scene name alone cannot tell a tie from a win. The result's winner does.
        EXPECT_EQ(result.winner == game::Winner::Tie, !c.tournament);
        EXPECT_EQ(game::describe(result).headline,
                  c.tournament ? (scene() == "win" ? "You won!" : "You lost") : "Match tied");
        EXPECT_EQ(game::describe(result).margin, c.margin);
        // This refers to the match itself. The player bats second in the eliminator, and taking
        // the order from there would turn round the last tie-break.
        EXPECT_TRUE(result.playerBattedFirst);
        // The settings object outlives the scene loads above, so each case removes its own, and
        // steps once more, before the next creates another.
        harness.runtime().destroy(settings.gameObject());
        harness.step();
    }
}

TEST_F(MatchState, AnOverMarkedToClearTheFlagsStartsANewMatchClean) {
    // Both flags are set, though a real match sets one, so that clearing only one of them would
    // fail.
    game::Over::bat = true;
    game::Over::bals = true;
    harness.runtime().registerScene(
        "menu", [](Runtime& runtime) { runtime.createObject("Reset").addComponent<game::Over>().ll = true; });
    harness.load("menu");
    harness.step();
    EXPECT_FALSE(game::Over::bat);
    EXPECT_FALSE(game::Over::bals);
    // Clearing the flags must not be taken for the end of an innings and lead away from the menu.
    EXPECT_EQ(scene(), "menu");
}

TEST_F(MatchState, RunsLabelShowsTheSidesRunsAndTheInningsWickets) {
    game::score::scorevalue = 37;
    loadInnings();
    desk().countwick = 2;
    harness.step();
    EXPECT_EQ(harness.runtime().find("ScoreLabel")->getComponent<platform::Label>()->text, "37/2");
    EXPECT_EQ(game::score::scorevalue, 37);  // the player's total carries into the chase

    // Unlike the player's total, the computer's is set to 0 when its label starts, so the 57 must
    // be gone after the load. The new desk has no wickets, which gives "0/0".
    game::Aiscore::scorevalue = 57;
    harness.runtime().registerScene("computer", [](Runtime& runtime) {
        runtime.createObject("Wicketnoball").addComponent<game::Wicketnoball>();
        GameObject& label = runtime.createObject("AiLabel");
        label.addComponent<platform::Label>(platform::Rect{0, 0, 100, 40}, "");
        label.addComponent<game::Aiscore>();
    });
    harness.load("computer");
    harness.step();
    EXPECT_EQ(game::Aiscore::scorevalue, 0);
    EXPECT_EQ(harness.runtime().find("AiLabel")->getComponent<platform::Label>()->text, "0/0");
}

TEST_F(MatchState, BreakScreenShowsTheTargetAndStartsTheSecondInnings) {
    // Replaces the fixture's empty break scenes with the game's own, which hold the target text
    // and the buttons.
    scenes::registerAll(harness.runtime());
    struct Case {
        const char* scene;
        bool playerBatsNext;
        const char* text;
        const char* button;
        const char* next;
    };
    // The innings just ended, then the chase in the present tense.
    for (const Case& c : {Case{"Tobat", true, "They made 57/4 in 4.3 overs\nTarget: 58 from 30 balls",
                               "BatButton", "batting"},
                          Case{"Toball", false, "You made 57/4 in 4.3 overs\nTarget: 58 from 30 balls",
                               "BowlButton", "balling"}}) {
        SCOPED_TRACE(c.scene);
        game::resetMatchState();
        game::Tosss::which = 3;
        (c.playerBatsNext ? game::Over::bals : game::Over::bat) = true;
        (c.playerBatsNext ? game::Aiscore::scorevalue : game::score::scorevalue) = 57;
        // The numbers behind the text: 27 balls are four overs and three balls, shown as 4.3, and
        // the target is one more than the 57 made, from the 30 balls of a five-over innings.
        game::Over::overs = 30;
        game::Over::firstInningsWickets = 4;
        game::Over::firstInningsBalls = 27;
        harness.load(c.scene);
        harness.step();
        EXPECT_EQ(harness.runtime().find("TargetText")->getComponent<platform::Label>()->text, c.text);
        EXPECT_TRUE(harness.pressButton(c.button));
        harness.step();
        EXPECT_EQ(scene(), c.next);
    }
}

TEST(NumberFormat, AtMostTwoDecimalsAndNoLeadingZero) {
    struct Case {
        double value;
        const char* text;
    };
    // Rounding comes before trailing zeros are dropped, so 99.999 becomes 100 and 0.004 becomes a
    // bare 0 with no point. A negative fraction loses its zero but keeps its sign.
    for (const Case& c : {Case{120, "120"}, Case{0.5, ".5"}, Case{97.456, "97.46"}, Case{80.1, "80.1"},
                          Case{99.999, "100"}, Case{0.004, "0"}, Case{-0.25, "-.25"}}) {
        EXPECT_EQ(game::formatHundredths(c.value), c.text) << c.value;
    }
}

class Toss : public testing_support::MatchStateTest {
  protected:
    Toss() {
        // The builder runs on every load and points tosss at the new component, so tests must use
        // the member afresh after a load. Both panels start hidden.
        harness.runtime().registerScene("TOSS", [this](Runtime& runtime) {
            GameObject& won = runtime.createObject("Won");
            won.setActive(false);
            GameObject& lost = runtime.createObject("Lost");
            lost.setActive(false);
            tosss = &runtime.createObject("Toss").addComponent<game::Tosss>();
            tosss->won = &won;
            tosss->loss = &lost;
        });
        for (const char* name : {"batting", "balling"}) {
            harness.runtime().registerScene(name, [](Runtime&) {});
        }
        harness.load("TOSS");
    }
    // Looks among inactive objects too, because a panel not yet shown is inactive and would
    // otherwise not be found.
    bool shown(const char* name) { return harness.runtime().findIncludingInactive(name)->activeSelf(); }
    Harness harness{5};
    game::Tosss* tosss = nullptr;
};

TEST_F(Toss, TheCallWinsWhenTheCoinMatchesIt) {
    // Heads wins on a draw of 1; tails on 0 or 2 (a 0 counts as tails).
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        for (bool heads : {true, false}) {
            // Draws once to learn the coin, then seeds again so that the toss gets the same
            // number. This works only while loading the scene draws nothing from the same
            // generator.
            platform::random().seed(seed);
            const int draw = platform::random().integer(0, 3);
            platform::random().seed(seed);
            harness.load("TOSS");
            heads ? tosss->Heads() : tosss->Tails();
            const bool wins = heads ? draw == 1 : draw != 1;
            // A draw of 0 is stored as 2, so what ends as 1 for heads or 2 for tails.
            EXPECT_EQ(tosss->what, draw == 0 ? 2 : draw);
            EXPECT_EQ(shown("Won"), wins) << seed;
            EXPECT_EQ(shown("Lost"), !wins) << seed;
        }
    }
}

TEST_F(Toss, TossingWithoutACallLosesAndPanelsStayShown) {
    for (int i = 0; i < 6; ++i) {
        tosss->Tos();
        EXPECT_TRUE(shown("Lost"));
        EXPECT_FALSE(shown("Won"));
    }
    // Calling again tosses again; a panel once shown is not hidden.
    for (int i = 0; i < 10 && !shown("Won"); ++i) {
        tosss->Heads();
    }
    EXPECT_TRUE(shown("Won"));
    // Still shown from the tosses without a call, although the latest call won.
    EXPECT_TRUE(shown("Lost"));
}

TEST_F(Toss, TheChoiceSetsTheMatchOrderAndOpensTheInnings) {
    tosss->Batt();
    harness.step();
    EXPECT_EQ(game::Tosss::which, 1);
    EXPECT_EQ(harness.runtime().activeSceneName(), "batting");
    // The first choice has left the toss scene, so it is loaded again to give a live component for
    // the second.
    harness.load("TOSS");
    tosss->Ball();
    harness.step();
    EXPECT_EQ(game::Tosss::which, 2);
    EXPECT_EQ(harness.runtime().activeSceneName(), "balling");
}

}  // namespace
