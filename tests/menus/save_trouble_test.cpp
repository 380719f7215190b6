// Saves that fail and saves that cannot be read, through the real screens and the
// headless program: nothing about them is silent, and nothing the player had is lost.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "app/application.h"
#include "menus/menu_fixture.h"
#include "platform/nrbf.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing_support::MenuFlowTest;

// The disk's storage, except that every write fails with `error`: a full disk (ENOSPC), a
// folder the game may not write in (EACCES; the tests may run as root, which no mode stops).
class FailingWrites : public platform::Storage {
  public:
    explicit FailingWrites(int error) : error_(error) {}

  protected:
    int writeBytes(int, std::span<const uint8_t>) override { return error_; }

  private:
    int error_;
};

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

int runProgram(std::vector<std::string> arguments, std::string& said) {
    arguments.insert(arguments.begin(), "cricket");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = app::run(static_cast<int>(argv.size()), argv.data());
    said = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    return code;
}

class SaveTroubleTest : public MenuFlowTest {
  protected:
    void TearDown() override {
        platform::useStorage(nullptr);
        fs::remove_all(directory_ / "player.dat");
        MenuFlowTest::TearDown();
    }
    std::string notice() { return text("SaveNotice"); }
    platform::PlayerRecord saved() {
        std::ifstream in(savePath(), std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        return platform::readPlayerRecord(bytes).value_or(platform::PlayerRecord{});
    }
    void winMatch(const std::string& button) {
        press(button);
        ASSERT_EQ(scene(), "TOSS");
        harness().load("win");
        harness().step();
    }
};

struct Trouble {
    const char* name;
    int error;           // the fake storage's write error, or 0 for the disk's own
    bool folderInPlace;  // a folder named player.dat where the file goes
    const char* reason;
    bool pipeInPlace = false;  // a pipe named player.dat where the file goes
};

const Trouble kTroubles[] = {
    {"unwritable folder", EACCES, false, "the game is not allowed to write there"},
    {"full disk", ENOSPC, false, "the disk is full"},
    {"a folder in the file's place", 0, true, "a folder named player.dat is in the way"},
    {"a pipe in the file's place", 0, false, "a pipe named player.dat is in the way", true},
};

TEST_F(SaveTroubleTest, AFailedSaveIsShownUntilALaterOneSucceedsAndTheTournamentPlaysOn) {
    for (const Trouble& trouble : kTroubles) {
        SCOPED_TRACE(trouble.name);
        fs::remove_all(savePath());
        startProgram();
        FailingWrites failing(trouble.error);
        if (trouble.error != 0) {
            platform::useStorage(&failing);
        }
        if (trouble.folderInPlace) {
            fs::create_directory(savePath());
        }
        if (trouble.pipeInPlace) {
            ASSERT_EQ(::mkfifo(savePath().c_str(), 0600), 0);
        }
        const std::string expected =
            std::string("Progress could not be saved: ") + trouble.reason +
            (trouble.pipeInPlace ? " in " + directory_.string() + ", and was left as it is."
                                 : ". Check that " + directory_.string() + " can be written.");
        press("Champion");
        press("Newgame");
        press("Green");
        press("Ten");
        ASSERT_EQ(scene(), "schedule");
        harness().step();
        EXPECT_EQ(notice(), expected);

        // The match is played and counted all the same; the result screen keeps telling.
        winMatch("Fstmatch");
        EXPECT_EQ(notice(), expected);
        press("Menu");
        harness().step();
        EXPECT_EQ(scene(), "schedule");
        EXPECT_EQ(progress().nofw, 1);
        EXPECT_EQ(notice(), expected);

        // Put right, the next save point saves everything so far and the notice goes.
        platform::useStorage(nullptr);
        fs::remove_all(savePath());
        winMatch("SEC");
        press("Menu");
        harness().step();
        EXPECT_EQ(notice(), "");
        EXPECT_EQ(saved(), (platform::PlayerRecord{2, 2, true, 2, false, 10}));
    }
}

// The disk fills after the tournament was first saved: Continue in the same run keeps the
// newer progress in memory rather than going back to the older file, and saves it once it can.
TEST_F(SaveTroubleTest, ContinueAfterAFailedSaveKeepsTheNewerProgress) {
    press("Champion");
    press("Newgame");
    press("Yellow");
    press("Five");
    FailingWrites full(ENOSPC);
    platform::useStorage(&full);
    winMatch("Fstmatch");
    press("Menu");
    press("lod");
    press("Champion");
    press("Continue");
    ASSERT_EQ(scene(), "schedule");
    harness().step();
    EXPECT_EQ(progress().level, 1);
    EXPECT_EQ(progress().nofw, 1);
    EXPECT_NE(notice().find("the disk is full"), std::string::npos) << notice();
    EXPECT_EQ(saved(), (platform::PlayerRecord{0, 0, true, 5, false, 5}));

    platform::useStorage(nullptr);
    press("lod");
    press("Champion");
    press("Continue");
    harness().step();
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(saved(), (platform::PlayerRecord{1, 1, true, 5, false, 5}));
}

TEST_F(SaveTroubleTest, AHeadlessTournamentWhoseSavesFailSaysSoAndEndsWithStatusOne) {
    for (const Trouble& trouble : kTroubles) {
        SCOPED_TRACE(trouble.name);
        fs::remove_all(savePath());
        harness_.reset();
        FailingWrites failing(trouble.error);
        if (trouble.error != 0) {
            platform::useStorage(&failing);
        }
        if (trouble.folderInPlace) {
            fs::create_directory(savePath());
        }
        if (trouble.pipeInPlace) {
            ASSERT_EQ(::mkfifo(savePath().c_str(), 0600), 0);
        }
        std::string said;
        EXPECT_EQ(runProgram({"--headless", "--autoplay", "--tournament", "--matches", "1", "--data-dir",
                              directory_.string()},
                             said),
                  1);
        EXPECT_NE(said.find(std::string("cricket: Progress could not be saved: ") + trouble.reason),
                  std::string::npos)
            << said;
        platform::useStorage(nullptr);
    }
    // With the folder writable again the same run saves and ends well.
    fs::remove_all(savePath());
    std::string said;
    EXPECT_EQ(runProgram({"--headless", "--autoplay", "--tournament", "--matches", "1", "--data-dir",
                          directory_.string()},
                         said),
              0)
        << said;
    EXPECT_EQ(said, "");
}

// One copy of the game per data folder: a second is told which folder is in use and stops
// (2) before it reads or writes anything there; in a window it says so on the screen.
TEST_F(SaveTroubleTest, ASecondCopyOnTheSameFolderIsRefused) {
    harness_.reset();
    platform::DataFolderLock first;
    ASSERT_EQ(first.take(directory_.string()), platform::DataFolderLock::Outcome::Held);
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--frames", "1"},
        {"--headless", "--autoplay", "--tournament", "--matches", "1"},
        {"--frames", "2"},  // a window (offscreen here)
    };
    for (std::vector<std::string> run : runs) {
        SCOPED_TRACE(run.front() + " " + run.back());
        run.insert(run.end(), {"--data-dir", directory_.string()});
        std::string said;
        EXPECT_EQ(runProgram(run, said), 2);
        if (run.front() == "--headless") {
            EXPECT_EQ(said, "cricket: another copy of the game (process " + std::to_string(::getpid()) +
                                ") is using the data folder " + directory_.string() +
                                "; close it first, or give this one another folder with --data-dir\n");
        }
        EXPECT_FALSE(fs::exists(savePath()));
    }
    // Once the first copy has gone, the folder is free.
    first.release();
    std::string said;
    EXPECT_EQ(runProgram({"--headless", "--frames", "1", "--data-dir", directory_.string()}, said), 0)
        << said;
}

// A headless new tournament never replaces a saved one unasked: it is refused naming the two
// ways on, and --new keeps the old one aside.
TEST_F(SaveTroubleTest, AHeadlessTournamentOverASavedOneIsRefusedAndNewKeepsTheOldAside) {
    const Bytes old = platform::writePlayerRecord({3, 2, true, 1, false, 5});
    std::ofstream(savePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size()));
    std::string said;
    EXPECT_EQ(
        runProgram({"--headless", "--autoplay", "--tournament", "--data-dir", directory_.string()}, said), 2);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("--continue"), std::string::npos) << said;
    EXPECT_NE(said.find("--new"), std::string::npos) << said;
    EXPECT_EQ(saved(), (platform::PlayerRecord{3, 2, true, 1, false, 5}));

    EXPECT_EQ(runProgram({"--headless", "--autoplay", "--tournament", "--new", "--matches", "1", "--data-dir",
                          directory_.string()},
                         said),
              0)
        << said;
    EXPECT_EQ(saved().level, 1);
    std::ifstream in(directory_ / ("player.dat.replaced-" + today()), std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), old);
}

TEST_F(SaveTroubleTest, AnUnreadableSaveIsKeptAsideTheTournamentScreenSaysSoAndContinueRefuses) {
    Bytes truncated = platform::writePlayerRecord({3, 2, true, 1, false, 5});
    truncated.resize(truncated.size() - 3);
    std::ofstream(savePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(truncated.data()),
               static_cast<std::streamsize>(truncated.size()));
    const std::string aside = "player.dat.unreadable-" + today();
    const std::string expected =
        "Your saved tournament could not be read (the file ends too soon); it was kept as " + aside;

    startProgram();
    press("Champion");
    harness().step();
    EXPECT_FALSE(shown("Continue"));
    EXPECT_EQ(notice(), expected + ".");
    EXPECT_FALSE(fs::exists(savePath()));

    // New tournament writes a new file beside the one kept.
    press("Newgame");
    press("Blue");
    press("Two");
    EXPECT_EQ(saved(), (platform::PlayerRecord{0, 0, true, 1, false, 2}));
    std::ifstream in(directory_ / aside, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), truncated);

    // --continue on an unreadable file is a refusal (2) that says where it went; on no file
    // at all it says there is none, and the two are not confused.
    harness_.reset();
    std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << "scribble";
    std::string said;
    EXPECT_EQ(runProgram({"--headless", "--autoplay", "--tournament", "--continue", "--data-dir",
                          directory_.string()},
                         said),
              2);
    EXPECT_EQ(said,
              "cricket: Your saved tournament could not be read (it is not a saved tournament of this "
              "game); it was kept as " +
                  aside + "-2\n");
    EXPECT_EQ(runProgram({"--headless", "--autoplay", "--tournament", "--continue", "--data-dir",
                          directory_.string()},
                         said),
              1);
    EXPECT_NE(said.find("there is no saved tournament to continue"), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(directory_ / aside));
}

}  // namespace
