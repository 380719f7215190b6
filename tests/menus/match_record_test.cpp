// The record of matches: a whole match written ball for ball as its log tells it,
// an older file brought up to the present schema with what it held, a program
// killed in the middle of writing leaving the file whole, and a damaged file kept
// aside and told while a new record starts.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/match_autoplay.h"
#include "match/match_state.h"
#include "match/scorecard.h"
#include "menus/match_record.h"
#include "menus/records.h"
#include "platform/harness.h"
#include "platform/sqlite.h"
#include "platform/storage.h"
#include "scenes/registry.h"

namespace {

using game::MatchRecord;
using game::Scorecard;

class MatchRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::resetMatchState();
        MatchRecord::ClearProblem();
        std::string pattern = (std::filesystem::temp_directory_path() / "match-record-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        platform::setDataDirectoryOverride(directory_.string());
        path_ = (directory_ / MatchRecord::kFileName).string();
    }
    void TearDown() override {
        harness_.reset();
        game::resetMatchState();
        MatchRecord::ClearProblem();
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(directory_);
    }

    // A small finished match on the scorecard: two innings of a few balls each.
    static game::MatchResult smallMatch() {
        Scorecard::NewMatch();
        for (int number : {Scorecard::kFirst, Scorecard::kSecond}) {
            Scorecard::BeginInnings(number, number == Scorecard::kFirst, 2);
            for (int ball = 0; ball < 8; ++ball) {
                Scorecard::BallReleased(130.0f, ball % 3);
                Scorecard::BallPitched(-0.4f, 14.0f + static_cast<float>(ball) * 0.2f);
                if (ball == 4) {
                    Scorecard::WicketFalls(game::Dismissal::Bowled, true, "");
                } else {
                    Scorecard::StrokePlayed(-0.3f, -1.0f);
                    Scorecard::Credit(
                        number == Scorecard::kFirst ? game::Innings::batting : game::Innings::balling,
                        game::RunKind::Bat, ball % 2 + 1);
                }
                Scorecard::DeliveryDone(ball % 2 + 1);
            }
        }
        game::MatchResult result;
        result.winner = game::Winner::Player;
        result.playerBattedFirst = true;
        result.inningsBalls = 12;
        result.player = {Scorecard::card(Scorecard::kFirst)->runs, 1, 8};
        result.computer = {Scorecard::card(Scorecard::kSecond)->runs, 1, 8};
        return result;
    }

    static int count(platform::SqliteDatabase& db, const std::string& sql) {
        return db.queryInt(sql).value_or(-1);
    }

    // The whole of a record: the file as SQLite checks it, and every match with both
    // innings and every ball of its cards.
    static void expectWhole(const std::string& path, int atLeastMatches) {
        if (atLeastMatches == 0 && !std::filesystem::exists(path)) {
            return;  // killed before the file was made
        }
        platform::SqliteDatabase db;
        ASSERT_TRUE(db.open(path, false)) << db.error();
        EXPECT_EQ(db.queryText("PRAGMA integrity_check").value_or(""), "ok");
        const int version = db.queryInt("PRAGMA user_version").value_or(-1);
        if (version < MatchRecord::kSchemaVersion) {
            // Killed while the file was being made, between its steps: each step is whole,
            // and no match is written before the last.
            EXPECT_GE(version, 0);
            EXPECT_EQ(atLeastMatches, 0);
            EXPECT_EQ(count(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"),
                      version == 0 ? 0 : 5);
            EXPECT_LE(count(db, "SELECT count(*) FROM matches"), 0);
            return;
        }
        EXPECT_EQ(version, MatchRecord::kSchemaVersion);
        const int matches = count(db, "SELECT count(*) FROM matches");
        EXPECT_GE(matches, atLeastMatches);
        EXPECT_EQ(
            count(db,
                  "SELECT count(*) FROM matches WHERE (SELECT count(*) FROM innings i WHERE i.match_id = "
                  "matches.id) <> 2"),
            0)
            << "a match without both its innings";
        EXPECT_EQ(
            count(db,
                  "SELECT count(*) FROM innings i WHERE (SELECT count(*) FROM balls b WHERE b.match_id = "
                  "i.match_id AND b.innings = i.number) <> 8"),
            0)
            << "an innings without all its balls";
        EXPECT_EQ(
            count(db,
                  "SELECT count(*) FROM innings i WHERE (SELECT count(*) FROM batting b WHERE b.match_id "
                  "= i.match_id AND b.innings = i.number) <> 11"),
            0);
    }

    std::filesystem::path directory_;
    std::string path_;
    std::unique_ptr<platform::Harness> harness_;
};

TEST_F(MatchRecordTest, AWholeMatchIsRecordedBallForBallAsItsLogTellsIt) {
    harness_ = std::make_unique<platform::Harness>(21);
    scenes::registerAll(harness_->runtime());
    harness_->load("mainmenu");
    app::MatchAutoplayOptions options;
    options.seed = 21;
    options.order = app::BattingOrder::BatFirst;
    std::FILE* file = std::tmpfile();
    const app::MatchOutcome outcome = app::playQuickMatch(*harness_, options, file);
    std::string log(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    log.resize(std::fread(log.data(), 1, log.size(), file));
    std::fclose(file);
    ASSERT_TRUE(outcome.finished) << outcome.failure;
    ASSERT_TRUE(MatchRecord::problem().empty()) << MatchRecord::problem();

    platform::SqliteDatabase db;
    ASSERT_TRUE(db.open(path_, false)) << db.error();
    EXPECT_EQ(db.queryText("PRAGMA integrity_check").value_or(""), "ok");
    EXPECT_EQ(db.queryInt("PRAGMA user_version").value_or(-1), MatchRecord::kSchemaVersion);
    EXPECT_EQ(count(db, "SELECT count(*) FROM matches"), 1);
    EXPECT_EQ(count(db, "SELECT overs FROM matches"), 2);
    EXPECT_EQ(count(db, "SELECT player_batted_first FROM matches"), 1);
    // The log's ball lines, innings by innings, are the record's balls in order.
    std::vector<std::string> logged;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // "  1.3 four, 11/0"
        if (line.size() > 4 && line[0] == ' ' && line[1] == ' ' &&
            std::isdigit(static_cast<unsigned char>(line[2])) && line.find('.') == 3) {
            const std::size_t from = line.find(' ', 2) + 1;
            logged.push_back(line.substr(from, line.rfind(',') - from));
        }
    }
    std::vector<std::string> recorded;
    platform::SqliteStatement balls(db.handle(), "SELECT word FROM balls ORDER BY innings, seq");
    while (balls.step() == SQLITE_ROW) {
        recorded.push_back(balls.columnText(0));
    }
    EXPECT_EQ(recorded, logged);
    // Each innings: its balls' runs are its total and its legal balls its count, as the
    // log's innings lines say, and the card's lines add up to it.
    ASSERT_EQ(outcome.innings.size(), 2u);
    for (int number : {1, 2}) {
        SCOPED_TRACE(number);
        const app::InningsLine& line = outcome.innings[static_cast<std::size_t>(number - 1)];
        const std::string innings = " WHERE innings = " + std::to_string(number);
        EXPECT_EQ(count(db, "SELECT sum(runs) FROM balls" + innings), line.runs);
        EXPECT_EQ(count(db, "SELECT count(*) FROM balls" + innings + " AND kind <> 'wide'"), line.balls);
        EXPECT_EQ(count(db, "SELECT count(*) FROM balls" + innings + " AND kind = 'wicket'"), line.wickets);
        EXPECT_EQ(
            count(db, "SELECT sum(runs) FROM batting" + innings) +
                count(db, "SELECT wides + no_balls FROM innings WHERE number = " + std::to_string(number)),
            line.runs);
        EXPECT_EQ(count(db, "SELECT sum(runs) FROM bowling" + innings), line.runs);
        // Every ball pitched, or was met on the full (the computer bowls yorkers now).
        EXPECT_EQ(
            count(db, "SELECT count(*) FROM balls" + innings + " AND pitch_x IS NULL AND bearing IS NULL"), 0)
            << "a ball unpitched and unplayed";
    }
    // Every batter's line of the log's cards, by name and how he was out, is in the record.
    platform::SqliteStatement batters(db.handle(),
                                      "SELECT name, out_text, runs, balls FROM batting WHERE batted = 1");
    int batted = 0;
    while (batters.step() == SQLITE_ROW) {
        ++batted;
        char line[160];
        std::snprintf(line, sizeof line, "  %-15s %-34s %3d (%d)\n", batters.columnText(0).c_str(),
                      batters.columnText(1).c_str(), batters.columnInt(2), batters.columnInt(3));
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    EXPECT_GE(batted, 4);
    // The result screen built again for the same match writes nothing more.
    EXPECT_FALSE(MatchRecord::RecordFinishedMatch(game::currentMatchResult(outcome.won)));
    EXPECT_EQ(count(db, "SELECT count(*) FROM matches"), 1);
}

TEST_F(MatchRecordTest, TheRecordsScreenAndItsTextAgreeWithTheMatchesPlayed) {
    int won = 0;
    for (std::uint32_t seed : {4u, 9u}) {
        harness_ = std::make_unique<platform::Harness>(seed);
        scenes::registerAll(harness_->runtime());
        harness_->load("mainmenu");
        app::MatchAutoplayOptions options;
        options.seed = seed;
        options.print = false;
        const app::MatchOutcome outcome = app::playQuickMatch(*harness_, options, nullptr);
        ASSERT_TRUE(outcome.finished) << outcome.failure;
        won += outcome.won && !outcome.tied ? 1 : 0;
    }
    const game::Records records = game::Records::Load(path_);
    EXPECT_TRUE(records.problem.empty()) << records.problem;
    EXPECT_EQ(records.overall.played, 2);
    EXPECT_EQ(records.overall.won, won);
    EXPECT_EQ(records.overall.won + records.overall.lost + records.overall.tied, 2);
    ASSERT_EQ(records.byFormat.size(), 1u);
    EXPECT_EQ(records.byFormat[0].overs, 2);
    ASSERT_EQ(records.lastResults.size(), 2u);
    EXPECT_GT(records.lastResults[0].id, records.lastResults[1].id) << "the newest first";
    EXPECT_EQ(records.Text().rfind("played 2\nwon " + std::to_string(won) + "\n", 0), 0u) << records.Text();
    EXPECT_FALSE(records.runScorers.empty());

    // On the screen: the last results, each opening its cards.
    harness_->load("records");
    const auto text = [&](const char* name) {
        platform::GameObject* object = harness_->runtime().findIncludingInactive(name);
        return object ? object->getComponent<platform::Label>()->text : std::string();
    };
    EXPECT_EQ(text("RecordsSummary").rfind("Played 2", 0), 0u) << text("RecordsSummary");
    // The leading run-scorer's row under the headings: his name, then his runs in the runs column, level.
    EXPECT_EQ(text("RecordsLeaders1-2"), "runs");
    EXPECT_EQ(text("RecordsLeaders2-0"), records.runScorers[0].name);
    EXPECT_EQ(text("RecordsLeaders2-2"), std::to_string(records.runScorers[0].runs));
    const auto rectOf = [&](const char* name) {
        return harness_->runtime().findIncludingInactive(name)->getComponent<platform::Label>()->rect;
    };
    EXPECT_EQ(rectOf("RecordsLeaders2-0").y, rectOf("RecordsLeaders2-4").y);
    EXPECT_LT(rectOf("RecordsLeaders2-0").y, rectOf("RecordsLeaders1-0").y);
    ASSERT_TRUE(harness_->pressButton("OpenLastResults"));
    harness_->step();
    ASSERT_TRUE(harness_->pressButton("Result1"));
    harness_->step();
    ASSERT_NE(harness_->runtime().find("ResultCards"), nullptr);
    // The card as a table: the first innings' heading, then its first batsman with his runs in their column.
    const std::string& card = records.lastResults[0].card;
    EXPECT_EQ(text("ResultCardsRow1-1"), card.substr(0, card.find('\t'))) << card;
    EXPECT_EQ(text("ResultCardsRow1-3"), "runs");
    const std::string firstBatsman = card.substr(card.find('\n') + 1);
    EXPECT_EQ(text("ResultCardsRow2-1"), firstBatsman.substr(0, firstBatsman.find('\t')));
    EXPECT_FALSE(text("ResultCardsRow2-3").empty());
    EXPECT_NE(card.find("Bowling\t\tovers\truns\twkts\n"), std::string::npos) << card;
    // The leading run-scorer batted in one of the matches (not always the last).
    const bool inACard =
        std::any_of(records.lastResults.begin(), records.lastResults.end(), [&](const auto& result) {
            return result.card.find(records.runScorers[0].name) != std::string::npos;
        });
    EXPECT_TRUE(inACard) << records.runScorers[0].name;
}

TEST_F(MatchRecordTest, AnOlderRecordIsBroughtUpToDateWithWhatItHeld) {
    {
        // A file as the first version of the game wrote it, with one match.
        platform::SqliteDatabase db;
        ASSERT_TRUE(db.open(path_, true));
        ASSERT_TRUE(db.exec(MatchRecord::Migrations()[0] + "PRAGMA user_version = 1;")) << db.error();
        ASSERT_TRUE(
            db.exec("INSERT INTO matches (played_at, overs, tournament, level, player_team, computer_team, "
                    "toss_won, player_batted_first, winner, result, player_runs, player_wickets, "
                    "player_balls, computer_runs, computer_wickets, computer_balls, eliminator) VALUES "
                    "('2026-12-01T10:00:00Z', 5, 0, 0, 1, 2, 1, 1, 'player', 'You won by 4 runs', 40, 3, "
                    "30, 36, 5, 30, 0)"))
            << db.error();
    }
    std::string problem;
    ASSERT_TRUE(MatchRecord::Write(path_, smallMatch(), problem)) << problem;
    platform::SqliteDatabase db;
    ASSERT_TRUE(db.open(path_, false));
    EXPECT_EQ(db.queryInt("PRAGMA user_version").value_or(-1), MatchRecord::kSchemaVersion);
    EXPECT_EQ(count(db, "SELECT count(*) FROM matches"), 2);
    EXPECT_EQ(db.queryText("SELECT result FROM matches WHERE id = 1").value_or(""), "You won by 4 runs");
    EXPECT_EQ(count(db, "SELECT count(*) FROM matches WHERE player_of_match IS NULL"), 1)
        << "only the old one";
    EXPECT_EQ(count(db, "SELECT count(*) FROM balls WHERE match_id = 2"), 16);
    EXPECT_EQ(db.queryText("PRAGMA integrity_check").value_or(""), "ok");
}

TEST_F(MatchRecordTest, AProgramKilledWhileWritingLeavesTheFileWholeWithEveryFinishedMatch) {
    // Children write match after match; each is killed at a moment of its own.
    for (const int afterMilliseconds : {3, 11, 23, 41}) {
        SCOPED_TRACE(afterMilliseconds);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const game::MatchResult result = smallMatch();
            for (int match = 0; match < 100000; ++match) {
                std::string problem;
                if (!MatchRecord::Write(path_, result, problem)) {
                    ::_exit(3);
                }
            }
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMilliseconds));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself first: " << WEXITSTATUS(status);
        expectWhole(path_, 0);
    }
    // And the record goes on from there.
    std::string problem;
    ASSERT_TRUE(MatchRecord::Write(path_, smallMatch(), problem)) << problem;
    expectWhole(path_, 1);
    EXPECT_TRUE(problem.empty()) << problem;
}

TEST_F(MatchRecordTest, ADamagedRecordIsKeptAsideAndToldAndANewOneStarts) {
    const std::string damage(5000, 'x');
    {
        std::ofstream out(path_, std::ios::binary);
        out << damage;
    }
    std::string problem;
    ASSERT_TRUE(MatchRecord::Write(path_, smallMatch(), problem)) << problem;
    EXPECT_NE(problem.find("could not be read"), std::string::npos) << problem;
    EXPECT_NE(problem.find("records.db.unreadable-"), std::string::npos) << problem;
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("records.db.unreadable-", 0) == 0) {
            ++aside;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(kept, damage) << "kept as it was";
        }
    }
    EXPECT_EQ(aside, 1);
    expectWhole(path_, 1);
    // Through the game: the screens and a headless run are told, and it stays told.
    {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << damage;
    }
    smallMatch();
    EXPECT_TRUE(MatchRecord::RecordFinishedMatch(smallMatch()));
    EXPECT_NE(MatchRecord::problem().find("kept as"), std::string::npos) << MatchRecord::problem();
}

TEST_F(MatchRecordTest, ARecordFromANewerGameIsLeftAsItIs) {
    {
        platform::SqliteDatabase db;
        ASSERT_TRUE(db.open(path_, true));
        ASSERT_TRUE(db.exec("CREATE TABLE future (x); PRAGMA user_version = 99;"));
    }
    std::string problem;
    EXPECT_FALSE(MatchRecord::Write(path_, smallMatch(), problem));
    EXPECT_NE(problem.find("newer version"), std::string::npos) << problem;
    platform::SqliteDatabase db;
    ASSERT_TRUE(db.open(path_, false));
    EXPECT_EQ(db.queryInt("PRAGMA user_version").value_or(-1), 99);
    EXPECT_EQ(db.queryInt("SELECT count(*) FROM sqlite_master WHERE name = 'matches'").value_or(-1), 0);
}

}  // namespace
