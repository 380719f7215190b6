// The quick-match setup, the toss, the result screens, the help and the pause
// panel, through their real buttons.
#include <cerrno>
#include <span>
#include <string>

#include "app/browser_hooks.h"
#include "batting/controller_script.h"
#include "match/match_result.h"
#include "match/over.h"
#include "match/score.h"
#include "match/transfervalue.h"
#include "menus/menu_fixture.h"
#include "menus/selectmenu.h"
#include "menus/tosss.h"
#include "platform/camera.h"
#include "presentation/movecam.h"

namespace {

using testing_support::MenuFlowTest;

TEST_F(MenuFlowTest, QuickMatchSetupRevealsItsPanelsInOrderAndReachesTheToss) {
    EXPECT_EQ(musicPlaying(), 1);
    game::score::scorevalue = 40;  // the last match's totals
    game::Aiscore::scorevalue = 39;
    press("Play");
    EXPECT_EQ(scene(), "TEAMSELECT");
    EXPECT_FALSE(progress().Cup);
    EXPECT_FALSE(shown("opte"));
    EXPECT_FALSE(shown("overs"));
    EXPECT_FALSE(harness().pressButton("REd2"));  // hidden until the own colour is chosen

    press("Blue");
    EXPECT_TRUE(shown("opte"));
    EXPECT_FALSE(shown("overs"));
    press("Green");   // the last colour pressed counts
    press("Green2");  // the same colour for both sides is allowed
    EXPECT_TRUE(shown("overs"));
    EXPECT_EQ(game::Selectmenu::team, 2);
    EXPECT_EQ(game::Selectmenu::team2, 2);
    EXPECT_EQ(musicPlaying(), 1);

    press("Five");
    EXPECT_EQ(scene(), "TOSS");
    EXPECT_EQ(game::Transfervalue::overss, 5);
    EXPECT_EQ(musicPlaying(), 0);  // the match sounds take over at the toss

    // Back to the main menu: the totals are zeroed and the music starts again, once.
    harness().load("mainmenu");
    EXPECT_EQ(game::score::scorevalue, 0);
    EXPECT_EQ(game::Aiscore::scorevalue, 0);
    EXPECT_EQ(musicPlaying(), 1);
}

TEST_F(MenuFlowTest, MusicDoesNotMultiplyThroughTheMenus) {
    press("Tut");
    EXPECT_EQ(scene(), "Tutorial");
    press("Mer");
    press("Tut");
    press("Mer");
    press("Champion");
    press("BackToMenu");
    EXPECT_EQ(scene(), "mainmenu");
    EXPECT_EQ(musicPlaying(), 1);
    EXPECT_EQ(runtime().findComponents<game::Audio>().size(), 1u);
}

TEST_F(MenuFlowTest, HelpPanelsOpenAndBackClosesWhicheverIsOpen) {
    press("Tut");
    EXPECT_FALSE(shown("BattingHelp"));
    press("Battut");
    EXPECT_TRUE(shown("BattingHelp"));
    press("Back");
    EXPECT_FALSE(shown("BattingHelp"));
    press("Ballut");
    EXPECT_TRUE(shown("BowlingHelp"));
    EXPECT_TRUE(shown("BowlingHelp-1-Picture"));  // the controls as the innings draw them
    press("Back");
    EXPECT_FALSE(shown("BowlingHelp"));
    EXPECT_FALSE(shown("BattingHelp"));
}

TEST_F(MenuFlowTest, TossShowsTheResultPanelHidesTheCallsAndStartsTheChosenInnings) {
    struct Case {
        const char* call;
        const char* choice;
        int which;
        const char* innings;
    };
    for (const Case& c : {Case{"Heads", "Batt", 1, "batting"}, Case{"Tails", "Ball", 2, "balling"},
                          Case{"Tails", "Batt", 1, "batting"}}) {
        for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(std::string(c.call) + " seed " + std::to_string(seed));
            startProgram(seed);
            // Flags a tournament match left behind: the toss clears them for the new match.
            game::Over::bat = true;
            quickMatchToToss();
            EXPECT_FALSE(shown("won"));
            EXPECT_FALSE(shown("loss"));
            auto* toss = runtime().findComponent<game::Tosss>();
            press(c.call);
            EXPECT_FALSE(shown("Heads"));
            EXPECT_FALSE(shown("Tails"));
            // The coin spins up and lands before the result shows.
            EXPECT_TRUE(shown("Coin"));
            EXPECT_FALSE(shown("won") || shown("loss"));
            harness().runFor(game::Tosss::kSpinSeconds + 0.1f);
            const bool won = toss->what == toss->val;
            EXPECT_EQ(shown("won"), won);
            EXPECT_EQ(shown("loss"), !won);
            // The face that came up is shown and said.
            const std::string face = toss->what == 1 ? "heads" : "tails";
            EXPECT_EQ(runtime().find("Coin")->getComponent<platform::Button>()->picture, "coin-" + face);
            EXPECT_EQ(text(won ? "won-Text" : "loss-Text"),
                      "It's " + face + ". " + (won ? "You won the toss!" : "You lost the toss."));
            press(c.choice);
            EXPECT_EQ(game::Tosss::which, c.which);
            EXPECT_EQ(scene(), c.innings);
            EXPECT_FALSE(game::Over::bat);
            EXPECT_FALSE(game::Over::bals);
        }
    }
}

TEST_F(MenuFlowTest, ResultScreensSayWhoWonAndByHowMuch) {
    struct Case {
        const char* scene;
        bool playerBattedFirst;
        int player, computer;
        int firstWickets, firstBalls, secondWickets, secondBalls;
        const char* headline;
        const char* margin;
        const char* totals;
    };
    // Two overs a side: 12 balls.
    const Case cases[] = {
        {"win", true, 40, 23, 1, 12, 10, 11, "You won!", "You won by 17 runs",
         "Yellow (you) 40/1 (2.0)   Blue 23/10 (1.5)"},
        {"loss", true, 22, 25, 1, 12, 4, 7, "You lost", "Blue won by 6 wickets with 5 balls left",
         "Yellow (you) 22/1 (2.0)   Blue 25/4 (1.1)"},
        {"loss", true, 22, 23, 0, 12, 9, 12, "You lost", "Blue won by 1 wicket off the last ball",
         "Yellow (you) 22/0 (2.0)   Blue 23/9 (2.0)"},
        {"win", false, 31, 30, 2, 12, 0, 10, "You won!", "You won by 10 wickets with 2 balls left",
         "Blue 30/2 (2.0)   Yellow (you) 31/0 (1.4)"},
        {"loss", false, 29, 30, 10, 9, 3, 12, "You lost", "Blue won by 1 run",
         "Blue 30/10 (1.3)   Yellow (you) 29/3 (2.0)"},
        {"loss", false, 30, 30, 2, 12, 5, 12, "Match tied", "Both sides made 30 runs",
         "Blue 30/2 (2.0)   Yellow (you) 30/5 (2.0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        press("Play");
        press("Yellow");
        press("Blue2");
        game::Over::bat = c.playerBattedFirst;
        game::Over::bals = !c.playerBattedFirst;
        game::Over::overs = 12;
        game::score::scorevalue = c.player;
        game::Aiscore::scorevalue = c.computer;
        game::Over::firstInningsWickets = c.firstWickets;
        game::Over::firstInningsBalls = c.firstBalls;
        game::SecondInnings::wickets = c.secondWickets;
        game::SecondInnings::balls = c.secondBalls;
        harness().load(c.scene);
        EXPECT_EQ(text("Headline"), c.headline);
        EXPECT_EQ(text("Margin"), c.margin);
        EXPECT_EQ(text("Totals"), c.totals);
        EXPECT_EQ(text("Stage"), "");
        EXPECT_FALSE(shown("woon"));
        EXPECT_FALSE(shown("Maime"));  // a quick match has one way on
        press("Menu");
        EXPECT_EQ(scene(), "mainmenu");
        EXPECT_EQ(game::score::scorevalue, 0);
        // A quick match's result is nothing to the tournament.
        EXPECT_FALSE(progress().resultToCount);
    }
}

// The batting innings with its pause panel: paused, nothing moves and nothing
// can be struck; resumed, the match goes on.
TEST_F(MenuFlowTest, PauseStopsTheMatchAndResumeGoesOn) {
    harness().load("batting");
    press("CoachDismiss");  // a new player's first ball waits for it
    auto& ball = *game::ControllerScript::instance;
    ball.isTrajectoryEnabled = true;
    ASSERT_TRUE(harness().runUntil([&] { return ball.isBallThrown; }, 12));
    harness().step(3);
    auto* follow = runtime().findComponent<game::Movecam>();
    ASSERT_NE(follow, nullptr);
    follow->cams->enabled = true;
    harness().step();

    press("Paused");
    EXPECT_TRUE(shown("pan"));
    EXPECT_EQ(runtime().time().timeScale(), 0.0f);
    const platform::Vec3 where = ball.transform().position();
    const float view = follow->cams->fieldOfView;
    const std::size_t markers =
        ball.trajectoryHolder ? ball.trajectoryHolder->transform().children().size() : 0;
    const double clock = runtime().time().time();
    // A swipe over the pause panel, and one the keyboard's Escape paused in the middle of.
    harness().swipe({200, 300}, {900, 300});
    harness().step(60);
    EXPECT_EQ(ball.transform().position(), where);
    EXPECT_EQ(follow->cams->fieldOfView, view);
    EXPECT_EQ(ball.trajectoryHolder ? ball.trajectoryHolder->transform().children().size() : 0, markers);
    EXPECT_EQ(runtime().time().time(), clock);
    EXPECT_FALSE(ball.touched);

    press("Resume");
    EXPECT_FALSE(shown("pan"));
    EXPECT_EQ(runtime().time().timeScale(), 1.0f);
    harness().step(10);
    EXPECT_NE(ball.transform().position(), where);
    EXPECT_FALSE(ball.touched);  // the swipe made while paused never reached the bat

    // Escape pauses and resumes too; a drag that was under way when it paused is over.
    harness().runtime().input().queuePointer({platform::PointerPhase::Down, {200, 300}, 0});
    harness().step();
    runtime().input().setKeyHeld("escape", true);
    harness().step();
    runtime().input().setKeyHeld("escape", false);
    EXPECT_TRUE(shown("pan"));
    harness().pointerMove({900, 300});
    harness().pointerUp({900, 300});
    runtime().input().setKeyHeld("escape", true);
    harness().step();
    runtime().input().setKeyHeld("escape", false);
    EXPECT_FALSE(shown("pan"));
    EXPECT_FALSE(ball.touched);

    // The way out restores normal speed in the main menu.
    press("Paused");
    press("PauseMenu");
    EXPECT_EQ(scene(), "mainmenu");
    EXPECT_EQ(runtime().time().timeScale(), 1.0f);
}

// Going away (a call, another app) pauses a match in play, and only once: coming
// back finds Resume waiting. The menus have nothing to pause and stay as they are.
TEST_F(MenuFlowTest, GoingAwayPausesAMatchAndLeavesTheMenusAlone) {
    app::pauseWhileAway(runtime());
    EXPECT_EQ(runtime().time().timeScale(), 1.0f);
    EXPECT_EQ(scene(), "mainmenu");

    harness().load("balling");
    harness().step(5);
    app::pauseWhileAway(runtime());
    EXPECT_TRUE(shown("pan"));
    EXPECT_EQ(runtime().time().timeScale(), 0.0f);
    app::pauseWhileAway(runtime());  // hidden again before Resume: still paused
    EXPECT_TRUE(shown("pan"));
    press("Resume");
    EXPECT_FALSE(shown("pan"));
    EXPECT_EQ(runtime().time().timeScale(), 1.0f);
}

// The sound switch on the main menu: music goes silent at once, the choice outlives the run,
// and the pause panel shows and changes the same switch.
TEST_F(MenuFlowTest, SoundSwitchIsKeptAcrossRuns) {
    EXPECT_EQ(text("Sound"), "Sound: on");
    EXPECT_FALSE(runtime().audio().muted());
    press("Sound");
    EXPECT_EQ(text("Sound"), "Sound: off");
    EXPECT_TRUE(runtime().audio().muted());
    EXPECT_EQ(musicPlaying(), 1);  // still running, only not heard

    startProgram();
    EXPECT_EQ(text("Sound"), "Sound: off");
    EXPECT_TRUE(runtime().audio().muted());
    harness().load("batting");
    EXPECT_TRUE(runtime().audio().muted());
    press("Paused");
    EXPECT_EQ(text("Sound"), "Sound: off");
    press("Sound");
    EXPECT_FALSE(runtime().audio().muted());

    startProgram();
    EXPECT_EQ(text("Sound"), "Sound: on");
    EXPECT_FALSE(runtime().audio().muted());
}

// A change that cannot be saved holds for the run and is told once, beside the control.
TEST_F(MenuFlowTest, AFailedSettingsWriteIsToldOnceWhereTheSettingWasChanged) {
    struct FullDisk : platform::Storage {
        int writeBytes(int, std::span<const uint8_t>) override { return ENOSPC; }
    } full;
    platform::useStorage(&full);
    EXPECT_EQ(text("SettingsNotice"), "");
    press("Sound");
    harness().step();
    const std::string told =
        "Settings could not be saved (the disk is full); the change holds until the game closes.";
    EXPECT_EQ(text("SettingsNotice"), told);
    EXPECT_TRUE(runtime().audio().muted());
    press("Sound");
    harness().step();
    EXPECT_EQ(text("SettingsNotice"), told);
    // Not again on the next screen, though its change fails too.
    press("Play");
    press("DifficultyHard");
    harness().step();
    EXPECT_EQ(text("SettingsNotice"), "");
    platform::useStorage(nullptr);
}

// Quick taps: a key or the pointer let go again before the frame looks counts once.
TEST_F(MenuFlowTest, TapsInsideOneFrameCountOnce) {
    harness().load("batting");
    harness().step();
    for (int tap = 1; tap <= 6; ++tap) {
        runtime().input().setKeyHeld("escape", true);
        runtime().input().setKeyHeld("escape", false);
        harness().step();
        EXPECT_EQ(shown("pan"), tap % 2 == 1) << "tap " << tap;
    }
    // The pause button pressed and let go between two frames.
    platform::GameObject* pause = runtime().find("Paused");
    ASSERT_NE(pause, nullptr);
    const platform::Vec2 at = pause->getComponent<platform::Button>()->screenRect().center();
    runtime().input().queuePointer({platform::PointerPhase::Down, at, 0});
    runtime().input().queuePointer({platform::PointerPhase::Up, at, 0});
    harness().step();
    EXPECT_TRUE(shown("pan"));
    EXPECT_TRUE(runtime().input().pointerPressed());
    harness().step();
    EXPECT_FALSE(runtime().input().pointerPressed());
}

// Play now reaches the toss in three taps, with the computer in the other colour.
TEST_F(MenuFlowTest, PlayNowReachesTheTossInThreeTaps) {
    progress().Cup = true;  // as after a tournament match
    press("PlayNow");
    EXPECT_FALSE(shown("PlayNowOvers"));
    press("Blue");
    press("Five");
    EXPECT_EQ(scene(), "TOSS");
    EXPECT_EQ(game::Selectmenu::team, 1);
    EXPECT_EQ(game::Selectmenu::team2, 0);
    EXPECT_EQ(game::Transfervalue::overss, 5);
    EXPECT_FALSE(progress().Cup);
    // Back and "More colours" from the reduced setup.
    harness().load("mainmenu");
    press("PlayNow");
    press("PlayNowBack");
    EXPECT_FALSE(shown("PlayNowPanel"));
    press("PlayNow");
    press("MoreChoices");
    EXPECT_EQ(scene(), "TEAMSELECT");
}

// Quit asks first; No leaves the game running.
TEST_F(MenuFlowTest, QuitAsksFirst) {
    press("Quit");
    EXPECT_TRUE(shown("QuitPanel"));
    EXPECT_EQ(text("QuitQuestion"), "Quit the game?");
    EXPECT_FALSE(runtime().quitRequested());
    press("QuitNo");
    EXPECT_FALSE(shown("QuitPanel"));
    EXPECT_FALSE(runtime().quitRequested());
    press("Quit");
    press("QuitYes");
    EXPECT_TRUE(runtime().quitRequested());
}

}  // namespace
