#include "menus/forwarder.h"
#include "match/transfervalue.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/harness.h"
#include "platform/nrbf.h"
#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using game::Forwarder;
using game::Transfervalue;
using platform::PlayerRecord;

// Every field, so a test can say "nothing changed".
auto fields(const Forwarder& f) {
    return std::tuple(f.Cup, f.min, f.level, f.win, f.loss, f.ad, f.check, f.nofw, f.conti, f.team, f.team2,
                      f.disq, f.final, f.ov);
}

class ForwarderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "forwarder-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        platform::setDataDirectoryOverride(directory_.string());
        startProgram();
    }
    void TearDown() override {
        harness_.reset();
        platform::setDataDirectoryOverride("");
        fs::remove_all(directory_);
    }

    // A new run of the program: a fresh runtime whose main menu makes the Forwarder.
    void startProgram() {
        harness_.reset();
        harness_ = std::make_unique<platform::Harness>();
        platform::Runtime& runtime = harness_->runtime();
        runtime.registerScene(
            "mainmenu", [](platform::Runtime& r) { r.createObject("Forwarder").addComponent<Forwarder>(); });
        for (const char* scene : {"Selectcupteam", "schedule", "TOSS", "win", "loss"}) {
            runtime.registerScene(scene, [](platform::Runtime&) {});
        }
        harness_->load("mainmenu");
        ASSERT_TRUE(Forwarder::instance);
    }

    Forwarder& forwarder() { return *Forwarder::instance; }
    std::string savePath() const { return (directory_ / "player.dat").string(); }
    Bytes saveBytes() const {
        std::ifstream in(savePath(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void writeSave(const Bytes& bytes) const {
        std::ofstream out(savePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path directory_;
    std::unique_ptr<platform::Harness> harness_;
};

TEST_F(ForwarderTest, FirstCopySurvivesLoadsAndLaterCopiesRemoveThemselves) {
    Forwarder* first = Forwarder::instance.get();
    first->team = 4;
    harness_->load("schedule");
    harness_->load("mainmenu");
    harness_->step();

    EXPECT_EQ(Forwarder::instance.get(), first);
    EXPECT_EQ(first->team, 4);
    EXPECT_EQ(harness_->runtime().findComponents<Forwarder>().size(), 1u);
}

TEST_F(ForwarderTest, WithoutAFileNothingIsReadButResultsAreCountedInMemory) {
    // A data folder that is not there and cannot be written.
    platform::setDataDirectoryOverride((directory_ / "missing" / "dir").string());
    forwarder().Cup = true;
    forwarder().level = 3;
    harness_->load("Selectcupteam");
    EXPECT_TRUE(forwarder().check);

    const auto before = fields(forwarder());
    forwarder().load();
    forwarder().Idload();
    EXPECT_EQ(fields(forwarder()), before);  // nothing to read

    // A won match, then the schedule: the win counts whether or not a file is there.
    forwarder().win = true;
    forwarder().resultToCount = true;
    harness_->load("schedule");
    EXPECT_FALSE(forwarder().check);
    EXPECT_EQ(forwarder().nofw, 1);
    EXPECT_FALSE(forwarder().resultToCount);
    EXPECT_TRUE(harness_->log().contains("sucees"));
    // Seen again, the schedule counts nothing twice.
    harness_->load("schedule");
    EXPECT_EQ(forwarder().nofw, 1);
    EXPECT_FALSE(fs::exists(directory_ / "missing"));
}

TEST_F(ForwarderTest, ColourPickedThenContinuedInANewRun) {
    forwarder().team = 4;
    forwarder().ov = 10;
    forwarder().level = 2;
    forwarder().SaveTeam();
    EXPECT_EQ(saveBytes(), platform::writePlayerRecord({0, 0, true, 4, false, 0}));

    // The main menu's own load already finds the file.
    startProgram();
    EXPECT_TRUE(forwarder().conti);
    forwarder().conti = false;
    forwarder().Idload();
    EXPECT_TRUE(forwarder().conti);
    harness_->load("Selectcupteam");
    EXPECT_TRUE(forwarder().check);

    forwarder().ov = 5;
    Transfervalue::overss = 7;
    forwarder().load();
    EXPECT_EQ(forwarder().team, 4);
    EXPECT_EQ(forwarder().level, 0);
    // The file from a colour pick carries no innings length yet.
    EXPECT_EQ(forwarder().ov, 0);
    EXPECT_EQ(Transfervalue::overss, 0);
    EXPECT_TRUE(harness_->log().contains("0"));
}

TEST_F(ForwarderTest, WonMatchIsCountedAndSavedWhenTheScheduleLoads) {
    forwarder().ov = 5;
    forwarder().Newgame();
    EXPECT_EQ(saveBytes(), platform::writePlayerRecord({0, 0, true, 0, false, 5}));
    forwarder().team = 2;
    forwarder().level = 3;
    // As the result screen of a tournament match leaves it.
    forwarder().win = true;
    forwarder().resultToCount = true;

    harness_->load("TOSS");
    harness_->load("win");
    EXPECT_EQ(forwarder().nofw, 0);
    harness_->load("schedule");
    EXPECT_EQ(forwarder().nofw, 1);
    EXPECT_EQ(harness_->log().count("sucees"), 1u);
    EXPECT_FALSE(forwarder().ad);
    EXPECT_EQ(saveBytes(), platform::writePlayerRecord({3, 1, true, 2, false, 5}));

    // A result counts once: the win flag is still set, but another load of the schedule adds nothing.
    harness_->load("schedule");
    EXPECT_EQ(forwarder().nofw, 1);
    EXPECT_EQ(harness_->log().count("sucees"), 1u);
    forwarder().level = 4;
    forwarder().resultToCount = true;
    harness_->load("schedule");
    EXPECT_EQ(forwarder().nofw, 2);

    // A fresh run continues with the wins, the match and the colour that were saved.
    startProgram();
    forwarder().load();
    EXPECT_EQ(forwarder().level, 4);
    EXPECT_EQ(forwarder().nofw, 2);
    EXPECT_EQ(forwarder().team, 2);
    EXPECT_EQ(forwarder().ov, 5);
    EXPECT_FALSE(forwarder().disq);
    EXPECT_TRUE(harness_->log().contains("5"));
}

TEST_F(ForwarderTest, LossOutOnlyInTheKnockouts) {
    const std::pair<int, bool> cases[] = {{1, false}, {5, false}, {6, true}, {7, true}};
    for (const auto& [level, out] : cases) {
        forwarder().ov = 2;
        forwarder().Newgame();
        forwarder().team = 1;
        forwarder().nofw = 3;
        forwarder().level = level;
        forwarder().loss = true;
        forwarder().resultToCount = true;

        harness_->load("schedule");

        EXPECT_EQ(forwarder().disq, out) << "level " << level;
        EXPECT_EQ(forwarder().nofw, 3) << "level " << level;
        EXPECT_EQ(saveBytes(), platform::writePlayerRecord({level, 3, true, 1, out, 2})) << "level " << level;
        forwarder().loss = false;
    }
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

// A file that is there but is not a record the game can read changes no field, is
// never overwritten, and is told apart from no file at all.
TEST_F(ForwarderTest, AnUnreadableFileChangesNoFieldAndIsKeptAsideBeforeAnythingIsSaved) {
    Bytes truncated = platform::writePlayerRecord({6, 4, true, 3, true, 10});
    truncated.pop_back();
    Bytes otherLibrary = platform::writePlayerRecord({6, 4, true, 3, true, 10});
    otherLibrary[23] = 'B';  // the library's simple name no longer the game's
    const std::tuple<const char*, Bytes, const char*> files[] = {
        {"truncated", truncated, "the file ends too soon"},
        {"other library", otherLibrary, "it is not a saved tournament of this game"},
        {"empty", {}, "the file is empty"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, "it is not a saved tournament of this game"},
    };
    std::vector<std::string> kept;
    for (const auto& [name, bytes, reason] : files) {
        SCOPED_TRACE(name);
        writeSave(bytes);
        forwarder().level = 2;
        forwarder().team = 5;
        forwarder().ov = 2;
        forwarder().win = true;
        forwarder().conti = false;
        const auto before = fields(forwarder());

        harness_->load("schedule");
        forwarder().load();
        forwarder().Idload();

        EXPECT_EQ(fields(forwarder()), before);
        EXPECT_FALSE(harness_->log().contains("sucees"));
        // Moved aside at the first read, under a name of its own: an earlier one keeps its name.
        EXPECT_FALSE(fs::exists(savePath()));
        const std::string aside =
            "player.dat.unreadable-" + today() + (kept.empty() ? "" : "-" + std::to_string(kept.size() + 1));
        EXPECT_EQ(forwarder().readProblem, std::string("Your saved tournament could not be read (") + reason +
                                               "); it was kept as " + aside);
        std::ifstream in(directory_ / aside, std::ios::binary);
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), bytes);
        kept.push_back(aside);
    }
    // A new tournament is written beside them and the notice has done its work.
    forwarder().Newgame();
    EXPECT_EQ(saveBytes(), platform::writePlayerRecord({0, 0, true, 0, false, 2}));
    EXPECT_EQ(forwarder().readProblem, "");
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(directory_ / name)) << name;
    }
}

// A save never replaces a file it cannot read, even one that appeared after the last read.
TEST_F(ForwarderTest, ASaveMovesAnUnreadableFileAsideFirst) {
    forwarder().ov = 5;
    forwarder().Newgame();
    writeSave(Bytes{'n', 'o', 't', 'e', 's'});
    forwarder().SaveTeam();
    EXPECT_EQ(saveBytes(), platform::writePlayerRecord({0, 0, true, 0, false, 0}));
    std::ifstream in(directory_ / ("player.dat.unreadable-" + today()), std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), (Bytes{'n', 'o', 't', 'e', 's'}));
    EXPECT_EQ(forwarder().saveProblem, "");
}

// Where the unreadable file cannot be moved aside it stays as it was, and no save replaces it.
TEST_F(ForwarderTest, AnUnreadableFileThatCannotBeMovedIsNeverReplaced) {
    struct StuckInPlace : platform::Storage {
        platform::MoveOutcome moveAside(const std::string&, const std::string&) override {
            return {false, "", "the game is not allowed to write there"};
        }
    } stuck;
    platform::useStorage(&stuck);
    const Bytes notes{'n', 'o', 't', 'e', 's'};
    writeSave(notes);
    harness_->load("Selectcupteam");
    EXPECT_EQ(
        forwarder().readProblem,
        "Your saved tournament could not be read (it is not a saved tournament of this game) and could not "
        "be moved aside (the game is not allowed to write there); it is left as it is");
    forwarder().ov = 5;
    forwarder().Newgame();
    forwarder().SaveTeam();
    platform::useStorage(nullptr);
    EXPECT_EQ(saveBytes(), notes);
    EXPECT_EQ(forwarder().saveProblem,
              "Progress could not be saved: the unreadable player.dat could not be moved "
              "aside. Check that " +
                  directory_.string() + " can be written.");
    EXPECT_EQ(forwarder().failedSaves, 2);
}

}  // namespace
