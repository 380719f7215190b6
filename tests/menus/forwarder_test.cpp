#include "menus/forwarder.h"
#include "match/transfervalue.h"

#include <gtest/gtest.h>
#include <stdlib.h>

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

TEST_F(ForwarderTest, RejectedFileChangesNoField) {
    Bytes truncated = platform::writePlayerRecord({6, 4, true, 3, true, 10});
    truncated.pop_back();
    Bytes otherLibrary = platform::writePlayerRecord({6, 4, true, 3, true, 10});
    otherLibrary[40] ^= 0x20;  // a letter of the library name in the other case
    const std::pair<const char*, Bytes> files[] = {
        {"truncated", truncated},
        {"other library", otherLibrary},
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
    };
    for (const auto& [name, bytes] : files) {
        writeSave(bytes);
        forwarder().level = 2;
        forwarder().team = 5;
        forwarder().ov = 2;
        forwarder().win = true;
        const auto before = fields(forwarder());

        harness_->load("schedule");
        forwarder().load();
        forwarder().Idload();

        EXPECT_EQ(fields(forwarder()), before) << name;
        EXPECT_EQ(saveBytes(), bytes) << name;
        EXPECT_FALSE(harness_->log().contains("sucees")) << name;
    }
}

}  // namespace
