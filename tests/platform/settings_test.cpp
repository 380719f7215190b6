/*
 * Runs the settings store against real files: defaults, damaged lines, writing back, a file too
 * large to read, and a change of data directory. The tests share the object behind
 * Settings::current(), so the fixture keeps them apart by pointing the data directory at a new
 * temporary folder for each one. Text goes in through writeFile, which also reloads, and fileText
 * reads the raw result back without the store's help.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, which is why the pattern is a writable string. If it
        // fails, SetUp ends here and GoogleTest skips the test's body.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        platform::setDataDirectoryOverride(directory_.string());
    }
    void TearDown() override {
        // The override is lifted before the folder is deleted, so the data directory never points
        // at a folder already gone.
        platform::setDataDirectoryOverride("");
        fs::remove_all(directory_);
    }
    void writeFile(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before reload reads it.
        std::ofstream(directory_ / platform::kSettingsFileName) << text;
        platform::Settings::current().reload();
    }
    std::string fileText() const {
        std::ifstream in(directory_ / platform::kSettingsFileName);
        // The empty braces make the end-of-stream iterator. A missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path directory_;
};

TEST_F(SettingsTest, MissingFileGivesTheDefaults) {
    auto& settings = platform::Settings::current();
    EXPECT_TRUE(settings.soundOn());
    // The numbers are the fallback, then the lowest and the highest value accepted.
    EXPECT_EQ(settings.number("difficulty", 1, 0, 2), 1);
    EXPECT_FALSE(settings.text("anything"));
}

// What a hand-edited or damaged file can hold: every bad line is skipped and the rest counts.
TEST_F(SettingsTest, BadLinesAreSkippedAndTheRestRead) {
    writeFile(
        "# comment\n"
        "sound = off\n"
        "no equals sign here\n"
        " = value without key\n"
        "bad key! = 3\n"
        "difficulty = 7\n"
        "scale = 2x\n"
        "\xff\xfe = \x01\n"
        "level=2   # trailing comment\n");
    auto& settings = platform::Settings::current();
    // This line stands before the bad ones and "level" after them, so the two together show that
    // reading goes on past the damage.
    EXPECT_FALSE(settings.soundOn());
    // 7 lies outside 0 to 2 and gives the fallback 1; it is not pulled in to 2.
    EXPECT_EQ(settings.number("difficulty", 1, 0, 2), 1);  // out of range
    // "2x" is refused as a whole and not read as 2.
    EXPECT_EQ(settings.number("scale", 5, 0, 9), 5);       // not a number
    EXPECT_EQ(settings.number("level", 0, 0, 9), 2);
    EXPECT_FALSE(settings.text("bad key!"));
}

TEST_F(SettingsTest, ChangesAreWrittenAndReadByTheNextRun) {
    // A key the game does not know survives the rewrite, while a line that is no setting is
    // dropped by it.
    writeFile("future_key = kept\ngarbage line\n");
    auto& settings = platform::Settings::current();
    EXPECT_TRUE(settings.setSoundOn(false));
    EXPECT_TRUE(settings.setNumber("difficulty", 2));
    // Values that would break the file are refused and change nothing.
    EXPECT_FALSE(settings.set("difficulty", "1\nsound = on"));
    // Reading cuts a line at '#', so this value would come back as "on"; a line break would
    // likewise add a second setting.
    EXPECT_FALSE(settings.set("sound", "on # off"));
    EXPECT_FALSE(settings.set("", "x"));
    const std::string text = fileText();
    EXPECT_NE(text.find("sound = off"), std::string::npos);
    EXPECT_NE(text.find("future_key = kept"), std::string::npos);
    EXPECT_EQ(text.find("garbage"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(directory_ / platform::kSettingsFileName));

    // Drops what is in memory, so the values below come from the file, as in a new run.
    settings.reload();
    EXPECT_FALSE(settings.soundOn());
    EXPECT_EQ(settings.number("difficulty", 1, 0, 2), 2);
    EXPECT_EQ(settings.text("future_key"), "kept");
}

// Another data directory is another player's: nothing carries over.
// A file the game cannot read as its settings (here far too large) is kept aside, not
// overwritten by the next change, and the player is told once.
TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideAndTold) {
    // 12 + 71680 + 1 = 71693 bytes. The first line is a valid setting, so sound still being on
    // shows that no part of the file was used.
    const std::string large = "sound = off\n" + std::string(70 * 1024, '#') + "\n";
    writeFile(large);
    auto& settings = platform::Settings::current();
    EXPECT_TRUE(settings.soundOn());  // the usual settings
    const std::string notice = settings.takeNotice();
    EXPECT_NE(notice.find("could not be read (it is far larger"), std::string::npos) << "[" << notice << "]";
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(directory_)) {
        aside.push_back(entry.path().filename().string());
    }
    // One entry means the file was moved and not copied: nothing is left under the old name.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].rfind("settings.cfg.unreadable-", 0), 0u) << aside[0];
    EXPECT_NE(notice.find("kept as " + aside[0]), std::string::npos) << notice;
    // Taking the notice also clears it.
    EXPECT_EQ(settings.takeNotice(), "");

    EXPECT_TRUE(settings.setSoundOn(false));
    EXPECT_EQ(fileText(), "# The game's settings; written by the game.\nsound = off\n");
    std::ifstream kept(directory_ / aside[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), large);
}

TEST_F(SettingsTest, AnotherDataDirectoryIsReadAfresh) {
    platform::Settings::current().setSoundOn(false);
    const fs::path other = directory_ / "other";
    fs::create_directory(other);
    platform::setDataDirectoryOverride(other.string());
    // No reload is called: current() itself has to notice that the directory changed.
    EXPECT_TRUE(platform::Settings::current().soundOn());
    platform::setDataDirectoryOverride(directory_.string());
    EXPECT_FALSE(platform::Settings::current().soundOn());
}

}  // namespace
