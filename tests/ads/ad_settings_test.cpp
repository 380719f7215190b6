// Which ad service a run gets and which ad unit ids it asks with: defaults, the
// settings file in the data directory, then the command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/ad_settings.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/storage.h"

namespace {

// Each case starts from a fresh AdSettings, so the expected values are the defaults plus whatever
// the text validly changes. Rejected lines are counted through the debug log.
TEST(AdSettingsText, LinesChangeOnlyWhatTheyNameAndBadLinesAreSkipped) {
    const auto defaults = platform::AdSettings::defaultAdUnitIds();
    struct Case {
        const char* text;
        bool enabled;
        std::string banner;
        std::string interstitial;
        int skipped;
    };
    // The fourth case covers a CRLF ending, missing spaces around the equals sign and a trailing
    // comment. The fifth has four bad lines (an unknown value, an id with a space, an unknown key,
    // no equals sign) and then a good one without a final newline, which must still switch ads
    // off. An id left blank counts as a bad line and keeps the default.
    const Case cases[] = {
        {"", true, defaults.banner, defaults.interstitial, 0},
        {"# only a comment\n\n", true, defaults.banner, defaults.interstitial, 0},
        {"ads = off\n", false, defaults.banner, defaults.interstitial, 0},
        {"banner_unit = b-1\r\ninterstitial_unit=i/2 # ours\n", true, "b-1", "i/2", 0},
        {"ads = maybe\nbanner_unit = two words\ncolour = red\nnonsense\nads=off", false, defaults.banner,
         defaults.interstitial, 4},
        {"banner_unit =\n", true, defaults.banner, defaults.interstitial, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log is shared by the whole process; without this, lines skipped in one case would be
        // counted again in the next.
        platform::debugLog().clear();
        platform::AdSettings settings;
        platform::applyAdSettingsText(c.text, settings);
        EXPECT_EQ(settings.enabled, c.enabled);
        EXPECT_EQ(settings.units.banner, c.banner);
        EXPECT_EQ(settings.units.interstitial, c.interstitial);
        int skipped = 0;
        for (const std::string& line : platform::debugLog().lines()) {
            // rfind with position 0 is a starts-with test. It ties the count to the log message's
            // opening words, so rewording that message breaks this test.
            skipped += line.rfind("ad settings line", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(skipped, c.skipped);
    }
    // The pair pins the length limit: 200 characters pass, 201 do not.
    EXPECT_FALSE(platform::isValidAdUnitId(std::string(201, 'x')));
    EXPECT_TRUE(platform::isValidAdUnitId(std::string(200, 'x')));
}

// Points the data directory at a private folder, so that installAds reads a settings file written
// by the test and not one belonging to a real installation.
struct InstallAds : ::testing::Test {
    // One folder per test: CTest runs the tests of a fixture side by side.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("cricket-ad-settings-test-" + std::to_string(getpid()));
    void SetUp() override {
        // A process id can be reused, so a folder left by an interrupted run is cleared before the
        // new one is made.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        platform::setDataDirectoryOverride(data.string());
    }
    void TearDown() override {
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(data);
    }
    // Opening truncates, so each call replaces the previous file. The temporary stream closes at
    // the end of the statement, which puts the text on disk before the caller goes on.
    void writeSettings(const std::string& text) {
        std::ofstream(data / platform::kAdSettingsFileName) << text;
    }
    // Puts the program name first, as in a real argv. The check is EXPECT and not ASSERT because
    // ASSERT can only be used in functions returning void.
    static app::Options parse(std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "cricket");
        app::Options options;
        std::string error;
        EXPECT_TRUE(
            app::parseCommandLine(static_cast<int>(arguments.size()), arguments.data(), options, error))
            << error;
        return options;
    }
    // The cast is on a pointer so that another service gives null; a cast on the reference would
    // throw.
    static bool houseAds(platform::Runtime& runtime) {
        return dynamic_cast<platform::HouseAds*>(&runtime.ads()) != nullptr;
    }
};

TEST_F(InstallAds, HouseAdsOnlyInAWindowAndNotWhenTurnedOff) {
    struct Case {
        std::vector<const char*> arguments;
        const char* file;
        bool house;
    };
    // Either side can turn house ads off, but the file cannot turn them on for a headless run, as
    // the last case shows.
    const Case cases[] = {
        {{}, "", true},
        {{"--headless"}, "", false},
        {{"--headless", "--autoplay"}, "", false},
        {{"--no-ads"}, "", false},
        {{}, "ads = off\n", false},
        {{"--headless"}, "ads = on\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments) + " file: " + c.file);
        // Written even when the case has no text, so that the file of the case before does not
        // linger.
        writeSettings(c.file);
        platform::Runtime runtime;
        app::installAds(runtime, parse(c.arguments));
        EXPECT_EQ(houseAds(runtime), c.house);
    }
}

// Three runtimes share one folder: the file alone, the file with one id overridden, then no file.
TEST_F(InstallAds, UnitIdsComeFromTheFileAndTheCommandLineHasTheLastWord) {
    writeSettings("banner_unit = file-banner\ninterstitial_unit = file-full\n");
    platform::Runtime fromFile;
    app::installAds(fromFile, parse({"--headless"}));
    EXPECT_EQ(fromFile.ads().units.banner, "file-banner");
    EXPECT_EQ(fromFile.ads().units.interstitial, "file-full");

    platform::Runtime fromLine;
    app::installAds(fromLine, parse({"--banner-unit", "line-banner"}));
    EXPECT_EQ(fromLine.ads().units.banner, "line-banner");
    // The override works id by id: naming a banner on the command line leaves the file's
    // interstitial in place.
    EXPECT_EQ(fromLine.ads().units.interstitial, "file-full");

    std::filesystem::remove(data / platform::kAdSettingsFileName);
    platform::Runtime plain;
    app::installAds(plain, parse({}));
    EXPECT_EQ(plain.ads().units.banner, platform::AdSettings::defaultAdUnitIds().banner);

    // The program name is spelled out here because parse() expects success; the count of 3 passed
    // below includes it. The message must name the offending option.
    const char* bad[] = {"cricket", "--interstitial-unit", "has space"};
    app::Options options;
    std::string error;
    EXPECT_FALSE(app::parseCommandLine(3, bad, options, error));
    EXPECT_NE(error.find("--interstitial-unit"), std::string::npos) << error;
}

}  // namespace
