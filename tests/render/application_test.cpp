// The program's command line and its start: window, headless, screenshot, and
// the one clear line when there is no display.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/options.h"

namespace {

// Runs the whole program inside the test process and returns its exit status. The arguments are
// taken by value because argv needs writable characters, and the name goes in first: inserting
// after the pointers were collected would move the strings and leave the pointers dangling.
int runProgram(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "cricket");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    return app::run(static_cast<int>(argv.size()), argv.data());
}

// Parses without running anything. The options come back even after a refusal, so a caller must
// look at ok before trusting them; error then holds the reason.
app::Options parsed(std::vector<const char*> arguments, std::string& error, bool& ok) {
    arguments.insert(arguments.begin(), "cricket");
    app::Options options;
    ok = app::parseCommandLine(static_cast<int>(arguments.size()), arguments.data(), options, error);
    return options;
}

// Three command lines are needed because an option is refused in a mode where it does nothing, so
// no single line could carry them all.
TEST(CommandLineTest, ParsesEveryOptionWhereItApplies) {
    std::string error;
    bool ok = false;
    // The scene has to be balling here, since --floor is accepted only together with --autoplay
    // and that scene.
    const app::Options innings =
        parsed({"--headless", "--scene", "balling", "--seed", "42", "--data-dir", "/tmp/x", "--verbose",
                "--autoplay", "--overs", "5", "--skill", "0.5", "--innings", "3", "--floor", "12"},
               error, ok);
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(innings.headless && innings.verbose && innings.autoplay && innings.seedGiven);
    EXPECT_EQ(innings.scene, "balling");
    EXPECT_EQ(innings.seed, 42u);
    EXPECT_EQ(innings.dataDirectory, "/tmp/x");
    EXPECT_EQ(innings.overs, 5);
    EXPECT_EQ(innings.skill, 0.5f);
    EXPECT_EQ(innings.innings, 3);
    EXPECT_EQ(innings.floor, 12.0f);
    // The mode is not an option of its own but follows from the others: --autoplay with the
    // balling scene gives the bowling bot, while --tournament below gives the tournament bot.
    EXPECT_EQ(app::runMode(innings), app::RunMode::BowlingBot);

    // There is no --scene in this line because --tournament refuses one. The --continue option is
    // stored as resume.
    const app::Options tournament =
        parsed({"--headless", "--autoplay", "--tournament", "--continue", "--matches", "2", "--bowl-first"},
               error, ok);
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(tournament.tournament && tournament.resume && tournament.bowlFirst);
    EXPECT_EQ(tournament.matchLimit, 2);
    EXPECT_EQ(app::runMode(tournament), app::RunMode::TournamentBot);

    // Without --headless the run is in a window, the only kind that takes a size, a screenshot,
    // the advert options, the frame rate display and a render scale.
    const app::Options window = parsed({"--window", "2400x1080", "--frames", "120", "--screenshot", "a.png",
                                        "--no-ads", "--banner-unit", "b-1", "--fps", "--render-scale", "0.7"},
                                       error, ok);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(window.windowWidth, 2400);
    EXPECT_EQ(window.windowHeight, 1080);
    EXPECT_EQ(window.frames, 120);
    EXPECT_EQ(window.screenshot, "a.png");
    EXPECT_TRUE(window.noAds);
    EXPECT_TRUE(window.showFps);
    // 0.7 has no exact binary form, so this equality holds only if the text is read to the same
    // nearest float as the literal.
    EXPECT_EQ(window.renderScale, 0.7f);
    EXPECT_EQ(app::runMode(window), app::RunMode::Window);
    // The window's size is 1280x720 unless told.
    const app::Options plain = parsed({}, error, ok);
    EXPECT_EQ(plain.windowWidth, 1280);
    EXPECT_EQ(plain.windowHeight, 720);
    EXPECT_EQ(app::runMode(parsed({"--headless", "--monkey", "4"}, error, ok)), app::RunMode::Monkey);
}

// Every refusal is one line that names the option and what it takes or where it
// applies, with exit status 2, before anything runs.
TEST(CommandLineTest, RefusesValuesTheGameDoesNotOfferAndOptionsThatWouldDoNothing) {
    // One refused command line and the pieces of text its message must contain. The arguments are
    // std::string because two rows build theirs thousands of characters long.
    struct Case {
        std::vector<std::string> arguments;
        std::vector<const char*> mentions;
    };
    // A bad value is reported ahead of a bad mode: --skill 1.5 without --autoplay must name the
    // range 0 to 1, whereas --skill 0.5 in the same place must name --autoplay. A new option needs
    // a row for its range and one for a mode that does not take it.
    const std::vector<Case> cases = {
        {{"--fly"}, {"--fly", "--help"}},
        {{"--scene"}, {"--scene", "needs a value"}},
        {{"--seed", "twelve"}, {"--seed", "0 to 4294967295", "'twelve'"}},
        {{"--frames", "10x"}, {"--frames", "0 to"}},
        {{"--frames", "-5"}, {"--frames", "0 to"}},
        // Values outside what the game offers, with or without the mode they belong to.
        {{"--overs", "0"}, {"--overs", "2, 5 or 10"}},
        {{"--headless", "--autoplay", "--overs", "3"}, {"--overs", "2, 5 or 10"}},
        {{"--skill", "1.5"}, {"--skill", "0 to 1"}},
        {{"--skill", "-0.1"}, {"--skill", "0 to 1"}},
        {{"--skill", "nan"}, {"--skill", "0 to 1"}},
        {{"--innings", "0"}, {"--innings", "1 to 1000"}},
        {{"--floor", "7"}, {"--floor", "0, 2, 4, 6, 8, 10, 12 or 15"}},
        {{"--floor", "45"}, {"--floor", "0, 2, 4"}},
        {{"--data-dir", ""}, {"--data-dir", "directory"}},
        {{"--screenshot", ""}, {"--screenshot", "file"}},
        {{"--matches", "-1"}, {"--matches", "1 to 7"}},
        {{"--matches", "8"}, {"--matches", "1 to 7"}},
        {{"--monkey", "0"}, {"--monkey", "1 to 1000000"}},
        {{"--monkey", "99999999999"}, {"--monkey", "1 to 1000000"}},
        {{"--window", "wide"}, {"--window", "160x120 to 16384x16384"}},
        {{"--window", "1600x"}, {"--window"}},
        {{"--window", "x720"}, {"--window"}},
        {{"--window", "100x100"}, {"--window"}},
        {{"--window", "1600x720x3"}, {"--window"}},
        {{"--interstitial-unit", "has space"}, {"--interstitial-unit", "no spaces"}},
        {{"--render-scale", "0.3"}, {"--render-scale", "0.5 to 1"}},
        {{"--render-scale", "auto"}, {"--render-scale", "0.5 to 1"}},
        // Options that mean nothing in the run asked for.
        {{"--tournament"}, {"--tournament", "applies only with --autoplay"}},
        {{"--headless", "--tournament"}, {"--tournament", "--autoplay"}},
        {{"--headless", "--autoplay", "--scene", "batting", "--tournament"}, {"--tournament", "no --scene"}},
        {{"--skill", "0.5"}, {"--skill", "with --autoplay"}},
        {{"--overs", "5"}, {"--overs", "with --autoplay"}},
        {{"--headless", "--autoplay", "--scene", "batting", "--floor", "2"},
         {"--floor", "--autoplay --scene balling"}},
        {{"--headless", "--autoplay", "--innings", "2"}, {"--innings", "--scene batting or balling"}},
        {{"--headless", "--autoplay", "--matches", "2"}, {"--matches", "--autoplay --tournament"}},
        {{"--headless", "--autoplay", "--continue"}, {"--continue", "--autoplay --tournament"}},
        {{"--headless", "--autoplay", "--scene", "batting", "--bowl-first"},
         {"--bowl-first", "whole matches"}},
        {{"--headless", "--monkey", "5", "--scene", "batting"}, {"--scene", "without --monkey"}},
        {{"--headless", "--monkey", "5", "--frames", "9"}, {"--frames", "without --autoplay or --monkey"}},
        {{"--headless", "--monkey", "5", "--autoplay"}, {"--autoplay", "not with --monkey"}},
        {{"--headless", "--window", "800x600"}, {"--window", "in a window"}},
        {{"--headless", "--fps"}, {"--fps", "in a window"}},
        {{"--headless", "--screenshot", "a.png"}, {"--screenshot", "window"}},
        {{"--headless", "--no-ads"}, {"--no-ads", "in a window"}},
        {{"--headless", "--autoplay", "--frames", "10"}, {"--frames", "without --autoplay"}},
        {{"--headless", "--autoplay", "--speed", "2"}, {"--speed", "in a window"}},
        {{"--autoplay", "--speed", "9"}, {"--speed", "1 to 8"}},
        {{"--headless", "--autoplay", "--window", "800x600"}, {"--window", "not with --headless"}},
        {{"--monkey", "3"}, {"--monkey", "add --headless"}},
        {{"--headless", "--autoplay", "--scene", "Toball"}, {"--autoplay", "Toball"}},
        {{"--headless", "--autoplay", "--bat-first", "--bowl-first"}, {"--bat-first", "--bowl-first"}},
        {{"--headless", "--autoplay", "--tournament", "--continue", "--new"}, {"--continue", "--new"}},
        // The last of a repeated option would win unseen.
        {{"--headless", "--autoplay", "--overs", "10", "--overs", "2"}, {"--overs", "twice"}},
        {{"--headless", "--headless"}, {"--headless", "twice"}},
        // A forgotten value is not taken from the next option.
        {{"--screenshot", "--monkey"}, {"--screenshot", "a file name", "before the option --monkey"}},
        {{"--data-dir", "--help"}, {"--data-dir", "before the option --help"}},
        // --help only alone: anywhere else it would hide what was asked for.
        {{"--help", "--overs", "2"}, {"--help", "stands alone"}},
        {{"--headless", "-h"}, {"-h", "stands alone"}},
        // A long argument is cut in the one line.
        {{std::string(100000, 'x')}, {"(100000 characters)"}},
        {{"--seed", std::string(5000, '7')}, {"--seed", "(5000 characters)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // Both streams are captured so that the refusal is shown to go to stderr alone. Each
        // capture must be collected before the next pass, as GoogleTest allows only one at a time
        // per stream.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = runProgram(c.arguments);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(code, 2);
        // Exactly one newline means the message is a single line and that it is ended.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // This limit also covers the row with 100000 characters, where the message has to give the
        // length instead of the text.
        EXPECT_LT(said.size(), 300u) << said;
        for (const char* mention : c.mentions) {
            EXPECT_NE(said.find(mention), std::string::npos) << mention << " in " << said;
        }
    }
    // An unknown scene gets its own check because the reply must also offer the names that do
    // exist. The status is 2, as for the refusals above.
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
    // A sample of the scene names is enough here, while the options below are all checked against
    // the program's own table, so a new row there is tested without a change to this test.
    for (const char* scene : {"mainmenu", "batting", "Toball", "showcase"}) {
        EXPECT_NE(help.find(scene), std::string::npos) << scene << " in\n" << help;
    }
    // Each option with its allowed values and where it applies, as a refusal would say them.
    for (const app::OptionRow& option : app::optionTable()) {
        // The two leading spaces find the start of the option's own entry and not a mention of its
        // name inside the text of another one.
        const std::size_t at = help.find("  " + std::string(option.name));
        ASSERT_NE(at, std::string::npos) << option.name;
        // An entry runs up to the next line that starts with two spaces and two dashes. The search
        // begins past this entry's own indent. For the last entry find returns npos, and substr
        // cuts the huge length down to the end of the text.
        const std::string entry = help.substr(at, help.find("\n  --", at + 2) - at);
        EXPECT_NE(entry.find(option.help), std::string::npos) << entry;
        EXPECT_NE(entry.find(option.allowed), std::string::npos) << entry;
        // A row may carry its own wording for where it applies; when that is empty, the wording is
        // worked out from its modes.
        const std::string where =
            option.where.empty() ? app::whereItApplies(option.modes) : std::string(option.where);
        EXPECT_NE(entry.find(where), std::string::npos) << entry;
    }
    // A headless run that nothing will stop says so; one with --frames says nothing.
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram({"--headless", "--scene", "showcase", "--frames", "2"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ProgramTest, WithNoDisplayItNamesHeadless) {
    // The value is copied into a string at once, because the pointer from getenv may no longer be
    // valid after the setenv below.
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    const std::string restore = previous ? previous : "";
    // A driver name that SDL does not have makes the window's start fail on every machine, even
    // one with a real display.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    testing::internal::CaptureStderr();
    const int code = runProgram({"--scene", "showcase", "--frames", "1"});
    const std::string said = testing::internal::GetCapturedStderr();
    // Status 1 is a start that failed, as opposed to 2 for a command line that was refused.
    EXPECT_EQ(code, 1);
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // With nothing set SDL would fall back to its invisible offscreen driver: that is no display either.
    unsetenv("SDL_VIDEODRIVER");
    // Both variables have to go: with either one left, SDL could still reach a desktop through X11
    // or Wayland, and the run would open a window.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram({"--scene", "showcase", "--frames", "1"}), 1);
    const std::string fallback = testing::internal::GetCapturedStderr();
    EXPECT_NE(fallback.find("--headless"), std::string::npos) << fallback;
    // If the variable was unset or empty before, offscreen is named outright. Chosen by name it
    // counts as a display, so later tests in this process can still open a window.
    setenv("SDL_VIDEODRIVER", restore.empty() ? "offscreen" : restore.c_str(), 1);
    // The same scene runs with no window at all.
    EXPECT_EQ(runProgram({"--headless", "--scene", "showcase", "--frames", "30", "--data-dir", "/tmp"}), 0);
    // The directory from the command line is kept by the program after the run has returned, which
    // is why it can be read here.
    EXPECT_EQ(app::dataDirectoryOverride(), "/tmp");
}

TEST(ProgramTest, WritesAScreenshotOfTheShowcase) {
    // The last argument 0 keeps a driver already chosen in the environment; offscreen and dummy
    // are only the fallback for a machine with no screen or sound.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string path = (std::filesystem::temp_directory_path() / "cricket-program-shot.png").string();
    // A picture left by an earlier run would let the check below pass even if this run wrote
    // nothing.
    std::filesystem::remove(path);
    ASSERT_EQ(runProgram({"--scene", "showcase", "--screenshot", path, "--frames", "3"}), 0);
    int width = 0, height = 0, channels = 0;
    // Only the image header is read, so this proves a readable image of the right size and says
    // nothing about what it shows.
    ASSERT_TRUE(stbi_info(path.c_str(), &width, &height, &channels));
    // No --window was given, so the picture has the default size of 1280x720.
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    // The timings outlive the run. A value above zero means that a first frame was reached and
    // measured.
    EXPECT_GT(app::lastRunTimings().startToFirstFrameMilliseconds, 0);
    std::filesystem::remove(path);
}

}  // namespace
