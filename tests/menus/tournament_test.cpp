// The tournament through its screens: entry, schedule, results, continuing after
// a restart, and the ways a result could be counted twice or dodged.
#include <climits>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "match/over.h"
#include "match/score.h"
#include "match/transfervalue.h"
#include "menus/menu_fixture.h"
#include "menus/tosss.h"
#include "platform/nrbf.h"

namespace {

using testing_support::MenuFlowTest;

const std::vector<std::string> kMatchButtons{"Fstmatch", "SEC", "TH", "FOR", "FIV", "SEMI", "FINAL"};
const std::vector<std::string> kMarkers{"Fstmatch", "SEC", "TH", "FOR", "FIV", "SEMI"};

class TournamentTest : public MenuFlowTest {
  protected:
    // Main menu to the schedule of a new tournament.
    void newTournament(const char* colour = "Green", const char* length = "Ten") {
        press("Champion");
        ASSERT_EQ(scene(), "Selectcupteam");
        press("Newgame");
        if (shown("ReplacePanel")) {
            press("ReplaceYes");
        }
        press(colour);
        press(length);
        ASSERT_EQ(scene(), "schedule");
    }
    // The match's button, the toss and a finished match ending on `result`, back to the schedule.
    void playMatch(const std::string& button, bool won) {
        press(button);
        ASSERT_EQ(scene(), "TOSS");
        game::score::scorevalue = won ? 1 : 0;
        game::Aiscore::scorevalue = won ? 0 : 1;
        harness().load(won ? "win" : "loss");
        resultStanding = text("Standing");
        resultTrophy = shown("woon");
        press("Menu");
        ASSERT_EQ(scene(), "schedule");
        harness().step();
    }
    // Which match buttons can be pressed, as a string of 0 and 1.
    std::string resultStanding;
    bool resultTrophy = false;
    std::string open() {
        std::string pattern;
        for (const std::string& name : kMatchButtons) {
            pattern += interactable(name) ? '1' : '0';
        }
        return pattern;
    }
    std::string markers() {
        std::string shownMarkers;
        for (const std::string& name : kMarkers) {
            shownMarkers += shown(name + "-Won") ? 'W' : (shown(name + "-Lost") ? 'L' : '.');
        }
        return shownMarkers;
    }
    platform::PlayerRecord saved() {
        std::ifstream in(savePath(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return platform::readPlayerRecord(bytes).value_or(platform::PlayerRecord{});
    }
};

TEST_F(TournamentTest, SevenMatchesInOrderWithMarkersOpenButtonsAndTheEnd) {
    newTournament();
    EXPECT_FALSE(shown("Continue"));  // no tournament was saved before
    EXPECT_EQ(open(), "1000000");
    EXPECT_EQ(markers(), "......");
    EXPECT_FALSE(shown("exitpanel"));

    struct Step {
        bool won;
        const char* open;
        const char* markers;
        int wins;
        const char* standing;  // on the result screen
    };
    const Step steps[] = {
        {true, "0100000", "W.....", 1, "1 win from 1 group match"},
        {false, "0010000", "WL....", 1, "1 win from 2 group matches"},
        {true, "0001000", "WLW...", 2, "2 wins from 3 group matches"},
        {false, "0000100", "WLWL..", 2, "2 wins from 4 group matches"},
        {true, "0000010", "WLWLW.", 3, "Through to the semi-final with 3 wins"},
        {true, "0000001", "WLWLWW", 4, "Through to the final"},
        {true, "0000000", "WLWLWW", 5, ""},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("match " + std::to_string(i + 1));
        playMatch(kMatchButtons[i], steps[i].won);
        EXPECT_EQ(resultStanding, steps[i].standing);
        EXPECT_EQ(open(), steps[i].open);
        EXPECT_EQ(markers(), steps[i].markers);
        EXPECT_EQ(progress().nofw, steps[i].wins);
        EXPECT_EQ(progress().level, static_cast<int>(i) + 1);
        EXPECT_FALSE(progress().win || progress().loss);
        EXPECT_FALSE(shown("exitpanel"));
        EXPECT_EQ(saved(),
                  (platform::PlayerRecord{static_cast<int>(i) + 1, steps[i].wins, true, 2, false, 10}));
    }
    // After the final the schedule offers a new tournament, and match 1 does not restart on the old wins.
    EXPECT_TRUE(shown("ChampionPanel"));
    press("ChampionPanel-New");
    EXPECT_EQ(scene(), "Selectcupteam");
    press("Newgame");
    press("ReplaceYes");
    press("Blue");
    press("Five");
    EXPECT_EQ(progress().nofw, 0);
    EXPECT_EQ(progress().level, 0);
}

TEST_F(TournamentTest, AfterTheFifthGroupMatchTwoWinsAreOutAndThreeAreNot) {
    for (const int wins : {2, 3}) {
        SCOPED_TRACE(std::to_string(wins) + " wins");
        startProgram();
        newTournament();
        for (int match = 0; match < 5; ++match) {
            playMatch(kMatchButtons[static_cast<std::size_t>(match)], match < wins);
        }
        EXPECT_EQ(shown("exitpanel"), wins == 2);
        if (wins == 2) {
            EXPECT_EQ(text("exitpanel-Text"),
                      "Three wins from the five group matches were needed; you won 2.");
        }
        // Being out is final: the semi-final cannot be pressed under the panel.
        EXPECT_EQ(interactable("SEMI"), wins == 3);
        EXPECT_EQ(saved().disq, wins == 2);
        if (wins == 2) {
            EXPECT_FALSE(runtime().find("SEMI")->getComponent<platform::Button>()->click());
            // A later visit, or a continued run, still finds the player out.
            startProgram();
            press("Champion");
            press("Continue");
            EXPECT_TRUE(shown("exitpanel"));
            EXPECT_EQ(open(), "0000000");
            press("exitpanel-Menu");
            EXPECT_EQ(scene(), "mainmenu");
        }
    }
}

TEST_F(TournamentTest, LosingTheSemiFinalIsOut) {
    newTournament();
    for (int match = 0; match < 5; ++match) {
        playMatch(kMatchButtons[static_cast<std::size_t>(match)], true);
    }
    playMatch("SEMI", false);
    EXPECT_TRUE(shown("exitpanel"));
    EXPECT_EQ(open(), "0000000");
    EXPECT_EQ(markers(), "WWWWWL");
}

TEST_F(TournamentTest, ContinueAfterARestartReopensTheScheduleWithItsWinsAndLength) {
    newTournament("White", "Five");
    playMatch("Fstmatch", true);
    playMatch("SEC", false);
    playMatch("TH", true);

    startProgram();
    press("Champion");
    EXPECT_TRUE(shown("Continue"));
    press("Continue");
    EXPECT_EQ(scene(), "schedule");
    EXPECT_EQ(progress().level, 3);
    EXPECT_EQ(progress().nofw, 2);
    EXPECT_EQ(progress().team, 3);
    EXPECT_EQ(game::Transfervalue::overss, 5);
    EXPECT_EQ(open(), "0001000");
    EXPECT_EQ(markers(), "WLW...");  // every match played, in this run or an earlier one
    EXPECT_NE(text("Standing").find("2 wins"), std::string::npos);
    playMatch("FOR", true);
    EXPECT_EQ(progress().nofw, 3);

    // Without the results beside the save (a save of an older version), only what the record
    // itself tells is marked: nothing of 3 wins from 4, all of 4 wins from 4.
    for (const bool allWon : {false, true}) {
        if (allWon) {
            const auto bytes = platform::writePlayerRecord({4, 4, true, 3, false, 5});
            std::ofstream(savePath(), std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        std::filesystem::remove(directory_ / "player.results");
        startProgram();
        press("Champion");
        press("Continue");
        EXPECT_EQ(markers(), allWon ? "WWWW.." : "......");
    }
}

TEST_F(TournamentTest, ALengthChosenBeforeTheFirstResultIsKeptForContinue) {
    newTournament("Black", "Ten");
    startProgram();
    press("Champion");
    press("Continue");
    EXPECT_EQ(scene(), "schedule");
    EXPECT_EQ(progress().level, 0);
    EXPECT_EQ(game::Transfervalue::overss, 10);
    EXPECT_EQ(open(), "1000000");

    // A file that holds only the colour (an older save) asks for the length instead of playing no overs.
    std::ofstream(savePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(platform::writePlayerRecord({0, 0, true, 4, false, 0}).data()),
               static_cast<std::streamsize>(platform::writePlayerRecord({0, 0, true, 4, false, 0}).size()));
    startProgram();
    press("Champion");
    press("Continue");
    EXPECT_EQ(scene(), "Selectcupteam");
    EXPECT_TRUE(shown("overs"));
    press("Two");
    EXPECT_EQ(scene(), "schedule");
    EXPECT_EQ(saved().ov, 2);
}

// The five group matches are against the five other sides, one each, whatever was
// played before a restart; the knock-outs against any of them.
TEST_F(TournamentTest, TheGroupOpponentsAreTheFiveOtherSides) {
    const char* colours[] = {"REd", "Blue", "Green", "White", "Black", "Yellow"};
    for (int own = 0; own < 6; ++own) {
        SCOPED_TRACE(colours[own]);
        newTournament(colours[own]);
        ASSERT_EQ(progress().team, own);
        std::set<int> seen;
        for (std::size_t match = 0; match < 5; ++match) {
            playMatch(kMatchButtons[match], true);
            EXPECT_NE(progress().team2, own);
            seen.insert(progress().team2);
            if (match == 2) {
                startProgram();  // continued in a new run
                press("Champion");
                press("Continue");
            }
        }
        EXPECT_EQ(seen.size(), 5u);
        playMatch("SEMI", true);
        EXPECT_NE(progress().team2, own);
        harness().load("mainmenu");
        harness().step();
    }
}

TEST_F(TournamentTest, AResultCountsOnceAndOnlyForATournamentMatch) {
    newTournament();
    playMatch("Fstmatch", true);
    // Reloading the schedule counts nothing again.
    harness().load("schedule");
    harness().load("schedule");
    EXPECT_EQ(progress().nofw, 1);

    // A quick match won in between is not the tournament's.
    press("lod");
    quickMatchToToss();
    harness().load("win");
    press("Menu");
    press("Champion");
    press("Continue");
    EXPECT_EQ(progress().nofw, 1);
    EXPECT_EQ(markers(), "W.....");

    // Leaving a tournament result for the main menu still counts it, once.
    playMatch("SEC", true);
    press("TH");
    harness().load("win");
    press("Maime");
    EXPECT_EQ(progress().nofw, 3);
    EXPECT_EQ(saved().level, 3);
    press("Champion");
    press("Continue");
    EXPECT_EQ(progress().nofw, 3);
    EXPECT_EQ(open(), "0001000");
}

// The result is the tournament's once the match is decided: closing the game during the
// last ball, on the result screen or by the pause panel cannot undo it.
TEST_F(TournamentTest, AResultIsSavedTheMomentTheMatchIsDecided) {
    newTournament();
    playMatch("Fstmatch", true);
    press("SEC");
    press("Heads");
    press("Coin");
    press("Batt");
    ASSERT_EQ(scene(), "batting");
    // The second innings: the player's chase passes the total.
    game::Tosss::which = 3;
    game::Over::bals = true;
    game::Aiscore::scorevalue = 20;
    game::score::scorevalue = 21;
    harness().step();
    ASSERT_EQ(scene(), "batting");  // the last ball still plays out
    EXPECT_EQ(saved(), (platform::PlayerRecord{2, 2, true, 2, false, 10}));
    // Walking out now (as the pause panel's menu does) is not a loss.
    progress().AbandonMatch();
    harness().load("mainmenu");
    EXPECT_EQ(saved().nofw, 2);

    // A result screen reached any other way has its result on disk before its first frame.
    press("Champion");
    press("Continue");
    press("TH");
    harness().runtime().loadScene("loss");
    harness().runtime().frame(0);  // the load, without drawing
    EXPECT_EQ(saved(), (platform::PlayerRecord{3, 2, true, 2, false, 10}));
    startProgram();  // the game closed on the result screen
    press("Champion");
    press("Continue");
    EXPECT_EQ(open(), "0001000");
    EXPECT_EQ(progress().nofw, 2);
}

TEST_F(TournamentTest, TheTrophyShowsOnlyForAWonFinal) {
    newTournament();
    for (int match = 0; match < 6; ++match) {
        playMatch(kMatchButtons[static_cast<std::size_t>(match)], true);
        EXPECT_FALSE(resultTrophy) << "a win in " << kMatchButtons[static_cast<std::size_t>(match)];
    }
    press("FINAL");
    harness().load("win");
    EXPECT_TRUE(shown("woon"));
    EXPECT_EQ(text("Stage"), "Final");
    press("Menu");
    // Later wins in the same run, quick matches too, are not the final.
    harness().load("schedule");
    EXPECT_EQ(progress().nofw, 7);
    press("ChampionPanel-Menu");
    quickMatchToToss();
    harness().load("win");
    EXPECT_FALSE(shown("woon"));
}

TEST_F(TournamentTest, LeavingATournamentMatchThroughThePauseCountsAsALoss) {
    newTournament();
    playMatch("Fstmatch", true);
    press("SEC");
    press("Heads");
    press("Coin");  // lands the coin at once
    press("Batt");
    ASSERT_EQ(scene(), "batting");
    press("Paused");
    EXPECT_NE(text("PauseWarning").find("counts as a loss"), std::string::npos);
    press("PauseMenu");
    EXPECT_EQ(scene(), "mainmenu");
    EXPECT_EQ(saved().level, 2);
    EXPECT_EQ(saved().nofw, 1);
    press("Champion");
    press("Continue");
    EXPECT_EQ(open(), "0010000");
    EXPECT_EQ(progress().nofw, 1);
}

TEST_F(TournamentTest, OutOfRangeNumbersInTheSaveAreKeptInRange) {
    struct Case {
        platform::PlayerRecord record;
        int level, wins, team, overs;
    };
    const Case cases[] = {
        // No more wins than matches played.
        {{4, INT_MAX, true, 1, false, 5}, 4, 4, 1, 5},
        {{INT_MIN, INT_MIN, true, INT_MAX, false, 5}, 0, 0, 0, 5},
        {{INT_MAX, 3, true, -1, false, 7}, 7, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.record.level) + "/" + std::to_string(c.record.nofw));
        const auto bytes = platform::writePlayerRecord(c.record);
        std::ofstream(savePath(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        startProgram();
        progress().load();
        EXPECT_EQ(progress().level, c.level);
        EXPECT_EQ(progress().nofw, c.wins);
        EXPECT_EQ(progress().team, c.team);
        EXPECT_EQ(progress().ov, c.overs);
    }
    // A win on top of a count clamped to the matches played is one more.
    const auto bytes = platform::writePlayerRecord({4, INT_MAX, true, 1, false, 5});
    std::ofstream(savePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    startProgram();
    press("Champion");
    press("Continue");
    playMatch("FIV", true);
    EXPECT_EQ(progress().nofw, 5);
    EXPECT_EQ(saved().nofw, 5);
}

TEST_F(TournamentTest, SavesCutShortLeaveNoTemporaryFilesBehind) {
    newTournament();
    // What a game killed between writing and renaming leaves, and files that only look alike.
    for (const char* name : {".player.dat.a1B2c3", ".player.dat.ZZZZZZ"}) {
        std::ofstream(directory_ / name) << "partial";
    }
    for (const char* name : {".player.dat.keep", "player.dat.a1B2c3", ".other.dat.a1B2c3"}) {
        std::ofstream(directory_ / name) << "not ours";
    }
    std::filesystem::create_directory(directory_ / ".player.dat.dirXYZ");
    startProgram();  // the game starts
    EXPECT_FALSE(std::filesystem::exists(directory_ / ".player.dat.a1B2c3"));
    EXPECT_FALSE(std::filesystem::exists(directory_ / ".player.dat.ZZZZZZ"));
    std::ofstream(directory_ / ".player.dat.q9W8e7") << "partial";
    press("Champion");
    press("Continue");
    playMatch("Fstmatch", true);  // the game saves
    EXPECT_FALSE(std::filesystem::exists(directory_ / ".player.dat.q9W8e7"));
    for (const char* name :
         {".player.dat.keep", "player.dat.a1B2c3", ".other.dat.a1B2c3", ".player.dat.dirXYZ"}) {
        EXPECT_TRUE(std::filesystem::exists(directory_ / name)) << name;
    }
    EXPECT_EQ(saved().nofw, 1);
}

// Entering with a tournament saved: Continue is offered; New asks first and, until a colour and a
// length are chosen, Back keeps the saved tournament as it was.
TEST_F(TournamentTest, ANewTournamentReplacesTheSavedOneOnlyOnceChosen) {
    newTournament("Green", "Ten");
    playMatch("Fstmatch", true);
    playMatch("SEC", true);
    const platform::PlayerRecord before = saved();
    ASSERT_EQ(before.nofw, 2);

    startProgram();
    press("Champion");
    EXPECT_TRUE(shown("Continue"));
    press("Newgame");
    EXPECT_FALSE(shown("Continue"));
    EXPECT_EQ(text("ReplaceText"),
              "Start a new tournament?\nYour saved one (Green, 2 wins) will be replaced.");
    press("ReplaceNo");
    EXPECT_TRUE(shown("Continue"));
    EXPECT_FALSE(shown("selectpanel"));
    press("Newgame");
    press("ReplaceYes");
    EXPECT_FALSE(shown("Continue"));
    press("Blue");
    EXPECT_FALSE(shown("Continue"));
    press("BackToMenu");
    EXPECT_EQ(saved(), before);

    // Back again: the saved tournament goes on where it was.
    press("Champion");
    press("Continue");
    EXPECT_EQ(scene(), "schedule");
    EXPECT_EQ(progress().nofw, 2);
    EXPECT_EQ(progress().team, 2);

    // With no tournament saved there is nothing to continue, before or after New.
    std::filesystem::remove(savePath());
    startProgram();
    press("Champion");
    EXPECT_FALSE(shown("Continue"));
    press("Newgame");
    EXPECT_FALSE(shown("ReplacePanel"));
    press("White");
    EXPECT_FALSE(shown("Continue"));
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    press("Two");
    EXPECT_EQ(saved(), (platform::PlayerRecord{0, 0, true, 3, false, 2}));
}

// A new tournament is one write of its colour and length: a game killed part way leaves
// either the old tournament or the whole new one.
TEST_F(TournamentTest, ANewTournamentIsWrittenOnce) {
    struct CountingStorage : platform::Storage {
        std::vector<platform::PlayerRecord> written;
        platform::SaveOutcome save(const std::string& path, std::span<const uint8_t> bytes) override {
            if (path.ends_with("player.dat")) {
                written.push_back(platform::readPlayerRecord({bytes.begin(), bytes.end()}).value());
            }
            return platform::Storage::save(path, bytes);
        }
    } counting;
    platform::useStorage(&counting);
    newTournament("Yellow", "Five");
    platform::useStorage(nullptr);
    ASSERT_EQ(counting.written.size(), 1u);
    EXPECT_EQ(counting.written[0], (platform::PlayerRecord{0, 0, true, 5, false, 5}));
}

}  // namespace
