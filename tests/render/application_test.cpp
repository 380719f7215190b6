// The program's command line and its start: window, headless, screenshot, and
// the one clear line when there is no display.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/application.h"

namespace {

int runProgram(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "cricket");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    return app::run(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, ParsesEveryOptionTheProgramKnows) {
    const char* argv[] = {
        "cricket", "--headless", "--scene",   "batting",   "--seed",      "42",           "--frames",
        "120",     "--data-dir", "/tmp/x",    "--verbose", "--autoplay",  "--overs",      "5",
        "--skill", "0.5",          "--innings", "1",         "--bat-first", "--bowl-first", "--tournament"};
    app::Options options;
    std::string error;
    ASSERT_TRUE(app::parseCommandLine(static_cast<int>(std::size(argv)), argv, options, error)) << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scene, "batting");
    EXPECT_TRUE(options.seedGiven);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.dataDirectory, "/tmp/x");
    EXPECT_TRUE(options.verbose && options.autoplay && options.batFirst && options.bowlFirst &&
                options.tournament);
    EXPECT_EQ(options.overs, 5);
    EXPECT_EQ(options.skill, 0.5f);
    EXPECT_EQ(options.innings, 1);
    // The window's size; 1280x720 unless told.
    EXPECT_EQ(options.windowWidth, 1280);
    EXPECT_EQ(options.windowHeight, 720);
    const char* window[] = {"cricket", "--window", "2400x1080"};
    ASSERT_TRUE(app::parseCommandLine(3, window, options, error)) << error;
    EXPECT_EQ(options.windowWidth, 2400);
    EXPECT_EQ(options.windowHeight, 1080);
}

TEST(CommandLineTest, RefusesWhatItCannotUseWithAReason) {
    struct Case {
        std::vector<const char*> arguments;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {{"--fly"}, "--fly"},
        {{"--scene"}, "needs a value"},
        {{"--seed", "twelve"}, "number"},
        {{"--frames", "10x"}, "number"},
        {{"--frames", "-5"}, "--frames"},
        {{"--headless", "--screenshot", "a.png"}, "window"},
        // Out of range is refused with or without --autoplay.
        {{"--overs", "3"}, "--overs"},
        {{"--skill", "1.5"}, "--skill"},
        {{"--skill", "-0.1"}, "--skill"},
        {{"--skill", "nan"}, "--skill"},
        {{"--innings", "0"}, "--innings"},
        {{"--window", "wide"}, "--window"},
        {{"--window", "1600x"}, "--window"},
        {{"--window", "x720"}, "--window"},
        {{"--window", "100x100"}, "--window"},
        {{"--window", "1600x720x3"}, "--window"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"cricket"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        app::Options options;
        std::string error;
        EXPECT_FALSE(app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error))
            << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    EXPECT_EQ(runProgram({"--seed"}), 2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram({"--scene", "nowhere", "--headless"}), 2);
    const std::string unknown = testing::internal::GetCapturedStderr();
    EXPECT_NE(unknown.find("nowhere"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("batting"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("mainmenu"), std::string::npos) << unknown;
}

TEST(CommandLineTest, HelpListsTheScenesAndHeadlessSaysWhatItWaitsFor) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(runProgram({"--help"}), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    for (const char* scene : {"mainmenu", "batting", "Toball", "showcase"}) {
        EXPECT_NE(help.find(scene), std::string::npos) << scene << " in\n" << help;
    }
    // A headless run that nothing will stop says so; one with --frames says nothing.
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram({"--headless", "--scene", "showcase", "--frames", "2"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ProgramTest, WithNoDisplayItNamesHeadless) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    const std::string restore = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    testing::internal::CaptureStderr();
    const int code = runProgram({"--scene", "showcase", "--frames", "1"});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // With nothing set SDL would fall back to its invisible offscreen driver: that is no display either.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram({"--scene", "showcase", "--frames", "1"}), 1);
    const std::string fallback = testing::internal::GetCapturedStderr();
    EXPECT_NE(fallback.find("--headless"), std::string::npos) << fallback;
    setenv("SDL_VIDEODRIVER", restore.empty() ? "offscreen" : restore.c_str(), 1);
    // The same scene runs with no window at all.
    EXPECT_EQ(runProgram({"--headless", "--scene", "showcase", "--frames", "30", "--data-dir", "/tmp"}), 0);
    EXPECT_EQ(app::dataDirectoryOverride(), "/tmp");
}

TEST(ProgramTest, WritesAScreenshotOfTheShowcase) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string path = (std::filesystem::temp_directory_path() / "cricket-program-shot.png").string();
    std::filesystem::remove(path);
    ASSERT_EQ(runProgram({"--scene", "showcase", "--screenshot", path, "--frames", "3"}), 0);
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(stbi_info(path.c_str(), &width, &height, &channels));
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_GT(app::lastRunTimings().startToFirstFrameMilliseconds, 0);
    std::filesystem::remove(path);
}

}  // namespace
