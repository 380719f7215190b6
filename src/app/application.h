#pragma once
#include <cstdint>
#include <string>

namespace platform {
class Runtime;
}

namespace app {

// The command line. Options of later features are kept here for them.
struct Options {
    bool headless = false;
    bool verbose = false;
    std::string scene = "mainmenu";
    std::uint32_t seed = 0;
    bool seedGiven = false;
    long frames = -1;        // stop after this many frames (-1: run until quit)
    std::string screenshot;  // write the last frame here as a PNG
    int windowWidth = 1280;  // the window's first size (it can be resized)
    int windowHeight = 720;
    bool windowGiven = false;
    std::string dataDirectory;
    // Ads (windowed runs only; headless runs never show any).
    bool noAds = false;
    std::string bannerUnit;        // empty: the settings file's or the default
    std::string interstitialUnit;  // likewise
    // Match play driven by the bot, for the simulator.
    bool autoplay = false;
    int overs = 0;       // 0: the scene's own choice
    float skill = 1.0f;  // the bot's timing: 1 practised, 0 random
    int innings = 1;
    // The computer batsman's lowest loft in degrees, as a tournament match sets it (-1: a quick match).
    float floor = -1;
    // --bowl-at X,Z,TYPE,SPEED: the bowling bot bowls every ball there (empty: it chooses).
    std::string bowlAt;
    // --pin-stroke BEARING,LOFT,POWER: the batting bot plays that stroke every ball (empty: it chooses).
    std::string pinStroke;
    // --difficulty: the quick match's computer batsmen, 0 easy, 1 medium, 2 hard (-1: the settings').
    int difficulty = -1;
    bool batFirst = false;
    bool bowlFirst = false;
    bool tournament = false;
    bool resume = false;         // --continue: the saved tournament
    bool newTournament = false;  // --new: a new tournament, the saved one kept aside
    bool help = false;           // --help, given alone
    bool records = false;        // --records: print what the record of matches holds, and stop
    int matchLimit = 0;          // --matches N: tournament matches in this run (0: all that are left)
    int monkey = 0;              // --monkey N: random actions per scene, every scene in turn (0: off)
    bool showFps = false;        // --fps: the frame counter in a corner (F3 toggles it)
    float renderScale = 0;
    int speed = 0;            // --speed N: the bots in a window at N times real time (0: not given, 1)
    bool commentary = false;  // --commentary: a line of commentary after each ball of the bot's log
    std::string report;       // --report FILE.png: the match report picture, written when the match ends  //
                              // --render-scale S: the 3D view pinned at S (0: chosen by the frame time)
};

// Fills `options` from the arguments by the option table (app/options.h); false with
// a one-line message in `error` for an unknown option, a missing value, a value the
// game does not offer, or an option that means nothing in the kind of run asked for.
bool parseCommandLine(int argc, const char* const* argv, Options& options, std::string& error);
std::string usage();
// The names of every scene the program can open, comma-separated.
std::string sceneList();

// Parses the command line, runs the game and returns the exit code.
int run(int argc, char** argv);

// Gives the runtime its ad service: house ads in a window, unless --no-ads or
// "ads = off" in the settings file; headless runs keep NoAds. The ad unit ids
// come from the settings (defaults, then the file, then the command line).
void installAds(platform::Runtime& runtime, const Options& options);

// The data directory given with --data-dir, or empty.
const std::string& dataDirectoryOverride();

struct RunTimings {
    double startToFirstFrameMilliseconds = 0;  // from entering run() to the first frame drawn
};
// Of the last windowed run in this process.
const RunTimings& lastRunTimings();

}  // namespace app
