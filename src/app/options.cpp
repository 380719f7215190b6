/*
 * Fills an Options from argv and builds the help text, both by walking one static table of rows.
 * Parsing takes two stages: each argument is matched to a row, whose callback checks and stores
 * the value at once; then the kind of run is worked out from the stored options and each given row
 * is tested against it. The second stage has to wait for the last argument, since a late
 * --headless or --autoplay changes what an earlier option means. A refusal can therefore leave
 * Options partly filled, so the caller must go by the returned false and the error text.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "app/autoplay.h"
#include "app/bowling_bot.h"
#include "platform/ad_settings.h"

namespace app {

namespace {

// Succeeds only when the whole text is one number, so "12x" is refused as well as "". The integer
// branch can write `out` and still return false ("12x" stores 12), which is why callers that must
// keep the old value parse into a local first.
template <class Number>
bool parseNumber(std::string_view text, Number& out) {
    if constexpr (std::is_floating_point_v<Number>) {
        // The browser build's C++ library has no floating-point from_chars.
        const std::string copy(text);
        // strtod skips leading white space by itself, so " 1" would pass without this test. An
        // empty text would pass too, as 0, because the end pointer would equal the start.
        if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front()))) {
            return false;
        }
        char* end = nullptr;
        // strtod sets errno on overflow but does not clear it on success, so a value left by an
        // earlier call would look like a failure here.
        errno = 0;
        const double value = std::strtod(copy.c_str(), &end);
        // The end pointer catches trailing characters, and isfinite catches "inf" and "nan", which
        // strtod reads as valid numbers.
        if (errno != 0 || end != copy.c_str() + copy.size() || !std::isfinite(value)) {
            return false;
        }
        out = static_cast<Number>(value);
        return true;
    } else {
        const char* end = text.data() + text.size();
        // from_chars takes no leading space and no plus sign, and reports a number too large for
        // the type as an error instead of wrapping it.
        const auto [position, status] = std::from_chars(text.data(), end, out);
        return status == std::errc() && position == end;
    }
}

constexpr std::string_view kBotScenes = "--scene batting or balling, or whole matches with no --scene";

// "mainmenu" counts because runMode sends a scene that is neither batting nor balling to whole
// matches. A scene added here needs its own branch there, or it would play matches too.
bool isBotScene(const std::string& scene) {
    return scene == "mainmenu" || scene == "batting" || scene == "balling";
}

}  // namespace

// The pointer to member lets a table row name just the field it sets. The value is ignored, as a
// switch has none, and the callback cannot refuse.
std::function<bool(std::string_view, Options&)> setSwitch(bool Options::*member) {
    return [member](std::string_view, Options& options) {
        options.*member = true;
        return true;
    };
}

// Refuses an empty value, so --scene "" is an error and does not pass for an option that was left
// out.
std::function<bool(std::string_view, Options&)> setText(std::string Options::*member) {
    return [member](std::string_view value, Options& options) {
        if (value.empty()) {
            return false;
        }
        options.*member = std::string(value);
        return true;
    };
}

// Both bounds are allowed values. The lambda copies the bounds and the member pointer, since it
// lives on in the static table after this call returns.
std::function<bool(std::string_view, Options&)> setIntegerIn(int Options::*member, int lowest, int highest) {
    return [=](std::string_view value, Options& options) {
        int number = 0;
        if (!parseNumber(value, number) || number < lowest || number > highest) {
            return false;
        }
        options.*member = number;
        return true;
    };
}

// For values with gaps between them: with {2, 5, 10}, 5 is stored while 3 is refused and leaves
// the field as it was.
std::function<bool(std::string_view, Options&)> setIntegerOf(int Options::*member, std::vector<int> values) {
    return [=](std::string_view value, Options& options) {
        int number = 0;
        if (!parseNumber(value, number) || std::find(values.begin(), values.end(), number) == values.end()) {
            return false;
        }
        options.*member = number;
        return true;
    };
}

std::function<bool(std::string_view, Options&)> setRealIn(float Options::*member, float lowest,
                                                          float highest) {
    return [=](std::string_view value, Options& options) {
        float number = 0;
        // The bounds are compared after rounding to float, so 1.00000001 becomes 1 and passes an
        // upper bound of 1. Written as a negated "inside", the test would also refuse a NaN, for
        // which both comparisons are false.
        if (!parseNumber(value, number) || !(number >= lowest && number <= highest)) {
            return false;
        }
        options.*member = number;
        return true;
    };
}

// Built on the first call and constant from then on, so pointers to its rows stay valid.
// findOption hands them out and parseCommandLine compares them to spot a repeated option.
const std::vector<OptionRow>& optionTable() {
    using namespace modes;
    // The fields follow OptionRow's order. An empty placeholder is what makes a row a switch:
    // parseCommandLine then takes no value from the command line for it.
    static const std::vector<OptionRow> table = {
        {"--headless", "", "", kAll, "run the game loop with no window and no sound",
         setSwitch(&Options::headless)},
        {"--scene", "NAME", "a scene's name (listed below)", kAll & ~kMonkey,
         "open on the named scene (\"showcase\" shows the renderer's parts)", setText(&Options::scene)},
        {"--seed", "N", "a whole number from 0 to 4294967295", kAll, "seed the random generator",
         [](std::string_view value, Options& options) {
             // There is no bounds test here: the range is that of the field's own type. seedGiven
             // tells a seed that was asked for from one left at its default, even when the two
             // numbers are equal.
             if (!parseNumber(value, options.seed)) {
                 return false;
             }
             options.seedGiven = true;
             return true;
         }},
        {"--frames", "N", "a whole number from 0 to 2147483647", kGameLoop, "stop after N frames",
         [](std::string_view value, Options& options) {
             long frames = 0;
             // Where long has 32 bits, from_chars itself refuses a larger number; where it has 64,
             // this limit does. The accepted range is the same on both.
             if (!parseNumber(value, frames) || frames < 0 || frames > std::numeric_limits<int32_t>::max()) {
                 return false;
             }
             options.frames = frames;
             return true;
         }},
        {"--screenshot", "FILE", "a file name", kWindow,
         "write the last frame as a PNG (60 frames unless --frames says)", setText(&Options::screenshot),
         "in a window (leave out --headless; SDL_VIDEODRIVER=offscreen works with no display)"},
        {"--window", "WxH", "a size such as 1600x720, from 160x120 to 16384x16384", kWindow | kBots,
         "open the window at that size (1280x720 unless told; it can be resized)",
         [](std::string_view value, Options& options) {
             const std::size_t by = value.find('x');
             int width = 0, height = 0;
             // For "1600x720" the x is at 4, giving "1600" and "720". "x720" fails on its empty
             // width and "1600x720x2" on the height "720x2". The npos test must come first,
             // because by + 1 would wrap round to 0.
             if (by == std::string_view::npos || !parseNumber(value.substr(0, by), width) ||
                 !parseNumber(value.substr(by + 1), height) || width < 160 || height < 120 || width > 16384 ||
                 height > 16384) {
                 return false;
             }
             options.windowWidth = width;
             options.windowHeight = height;
             // parseCommandLine reads this flag to refuse --window together with --headless.
             options.windowGiven = true;
             return true;
         },
         "in a window (not with --headless)"},
        {"--data-dir", "DIR", "a directory's path", kAll, "keep saved progress and settings in DIR",
         setText(&Options::dataDirectory)},
        {"--no-ads", "", "", kWindow, "show no ads", setSwitch(&Options::noAds),
         "in a window (headless runs never show ads)"},
        {"--banner-unit", "ID", "an ad unit id (visible characters, no spaces)", kWindow,
         "the banner's ad unit id (also in ads.cfg in the data dir)",
         [](std::string_view value, Options& options) {
             if (!platform::isValidAdUnitId(value)) {
                 return false;
             }
             options.bannerUnit = std::string(value);
             return true;
         }},
        {"--interstitial-unit", "ID", "an ad unit id (visible characters, no spaces)", kWindow,
         "the full-screen ad's unit id (also in ads.cfg in the data dir)",
         [](std::string_view value, Options& options) {
             if (!platform::isValidAdUnitId(value)) {
                 return false;
             }
             options.interstitialUnit = std::string(value);
             return true;
         }},
        {"--verbose", "", "", kAll,
         "echo the debug log and report start-up (in a window, the frame rate once a second)",
         setSwitch(&Options::verbose)},
        {"--fps", "", "", kWindow, "show the frame rate and frame time in a corner (F3 shows and hides it)",
         setSwitch(&Options::showFps)},
        {"--render-scale", "S", "a number from 0.5 to 1", kWindow,
         "draw the 3D view at S of the screen's size (else the setting render_scale, else the frame time "
         "chooses from 1 down to 0.6); text is always drawn at full size",
         setRealIn(&Options::renderScale, 0.5f, 1.0f)},
        {"--autoplay", "", "", kBots,
         "the bot plays the player's side (headless as fast as it goes, in a window at --speed)",
         setSwitch(&Options::autoplay), "not with --monkey"},
        {"--speed", "N", "a whole number from 1 to 8", kBots,
         "in a window, the bots play at N times real time (1 unless told)",
         setIntegerIn(&Options::speed, 1, 8), "with --autoplay in a window (not with --headless)"},
        {"--overs", "N", "2, 5 or 10", kBots, "innings length (2 unless told)",
         setIntegerOf(&Options::overs, {2, 5, 10})},
        {"--skill", "S", "a number from 0 to 1", kBots, "the bot's timing, 1 practised, 0 random",
         setRealIn(&Options::skill, 0.0f, 1.0f)},
        {"--innings", "N", "a whole number from 1 to 1000", kInningsBots, "innings to play one after another",
         setIntegerIn(&Options::innings, 1, 1000)},
        {"--floor", "DEG", "0, 2, 4, 6, 8, 10, 12 or 15", kBowlingBot,
         "the computer batsman's lowest loft, as a tournament match sets it",
         [](std::string_view value, Options& options) {
             float degrees = 0;
             if (!parseNumber(value, degrees)) {
                 return false;
             }
             for (const float offered : {0.0f, 2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 15.0f}) {
                 // Exact comparison works because these whole numbers have exact float values: "4"
                 // and "4.0" both match, and 5 matches none.
                 if (degrees == offered) {
                     options.floor = degrees;
                     return true;
                 }
             }
             return false;
         }},
        {"--bowl-at", "X,Z,TYPE,SPEED",
         "marker x -1 to 1 and z 12 to 18.5, type 0 (straight), 1 or 2 (spin), speed 95 to 150 km/h, "
         "such as -0.5,14.5,0,120",
         kInningsBots,
         "every ball is bowled there (by the bowling bot; with --scene batting by the computer), to measure "
         "one spot",
         [](std::string_view value, Options& options) {
             BowlingBot::Plan plan;
             std::string error;
             // The plan is parsed only to check the text and is then dropped; the option keeps the
             // text itself. The parser's error is dropped as well, since the refusal is worded
             // from this row's allowed values.
             if (!parseBowlAt(std::string(value), plan, error)) {
                 return false;
             }
             options.bowlAt = value;
             return true;
         }},
        {"--pin-stroke", "BEARING,LOFT,POWER",
         "bearing -180 to 180 degrees (0 straight back past the bowler, positive to the off side), loft 0 or "
         "1, "
         "power 0 to 1 (the bat slider), such as 30,1,0.8",
         kBattingBot, "the batting bot plays that stroke every ball, with its own timing",
         [](std::string_view value, Options& options) {
             BattingBot::PinnedStroke stroke;
             std::string error;
             // As with --bowl-at, this is a trial parse: a bad stroke is refused at start-up, and
             // the text is what gets stored.
             if (!parsePinStroke(std::string(value), stroke, error)) {
                 return false;
             }
             options.pinStroke = value;
             return true;
         }},
        {"--difficulty", "LEVEL", "easy, medium or hard", kBowlingBot | kMatchBot,
         "the computer batsmen of a quick match (the settings' choice unless told)",
         [](std::string_view value, Options& options) {
             constexpr std::string_view levels[] = {"easy", "medium", "hard"};
             for (int level = 0; level < 3; ++level) {
                 // The stored number is the place in the list, so "medium" gives 1. Case matters:
                 // "Medium" is refused.
                 if (value == levels[level]) {
                     options.difficulty = level;
                     return true;
                 }
             }
             return false;
         }},
        {"--bat-first", "", "", kWholeMatches, "the player's side bats first", setSwitch(&Options::batFirst)},
        {"--bowl-first", "", "", kWholeMatches, "the player's side bowls first",
         setSwitch(&Options::bowlFirst)},
        {"--tournament", "", "", kTournamentBot, "play the tournament instead of a quick match",
         setSwitch(&Options::tournament), "with --autoplay and no --scene"},
        {"--continue", "", "", kTournamentBot, "continue the saved tournament", setSwitch(&Options::resume)},
        {"--new", "", "", kTournamentBot, "start a new tournament over the saved one (which is kept aside)",
         setSwitch(&Options::newTournament)},
        // A tournament has seven matches.
        {"--matches", "N", "a whole number from 1 to 7", kTournamentBot,
         "tournament matches to play in this run (all that are left unless told)",
         setIntegerIn(&Options::matchLimit, 1, 7)},
        {"--records", "", "", kGameLoop,
         "print the record of matches (played, won, lost, tied, the best and the last results) and stop",
         setSwitch(&Options::records)},
        {"--commentary", "", "", kBots, "print a line of commentary after each ball's line",
         setSwitch(&Options::commentary)},
        {"--report", "FILE", "a file name ending in .png", kWholeMatches,
         "write the match report picture (result, both cards, four charts) when the match ends",
         [](std::string_view value, Options& options) {
             // Five characters means at least one before the ending, so ".png" alone is refused.
             // The size test also has to come first, or size() - 4 would wrap on a shorter value.
             if (value.size() < 5 || value.substr(value.size() - 4) != ".png") {
                 return false;
             }
             options.report = std::string(value);
             return true;
         }},
        {"--monkey", "N", "a whole number from 1 to 1000000", kMonkey,
         "N random actions in every scene, checking the match's rules",
         setIntegerIn(&Options::monkey, 1, 1000000), "with --headless"},
    };
    return table;
}

// The order decides the overlaps. Monkey wins over autoplay, and a batting or balling scene wins
// over --tournament: given --autoplay --scene batting --tournament this returns BattingBot, and
// parseCommandLine then refuses --tournament as having no effect.
RunMode runMode(const Options& options) {
    if (options.monkey > 0) {
        return RunMode::Monkey;
    }
    if (options.autoplay) {
        if (options.scene == "batting") {
            return RunMode::BattingBot;
        }
        if (options.scene == "balling") {
            return RunMode::BowlingBot;
        }
        return options.tournament ? RunMode::TournamentBot : RunMode::MatchBot;
    }
    return options.headless ? RunMode::Headless : RunMode::Window;
}

std::string whereItApplies(ModeSet set) {
    using namespace modes;
    // Largest groups first, so a set is said in as few words as it can be.
    static const std::vector<std::pair<ModeSet, std::string_view>> phrases = {
        {kAll & ~kMonkey, "without --monkey"},
        {kAll & ~kWindow, "with --headless"},
        {kGameLoop, "without --autoplay or --monkey"},
        {kBots, "with --autoplay"},
        {kInningsBots, "with --autoplay --scene batting or balling"},
        {kWholeMatches, "with --autoplay and no --scene (whole matches)"},
        {kWindow, "in a window (not with --headless)"},
        {kHeadless, "with --headless, without --autoplay or --monkey"},
        {kBattingBot, "with --autoplay --scene batting"},
        {kBowlingBot, "with --autoplay --scene balling"},
        {kMatchBot, "with --autoplay, no --scene and no --tournament"},
        {kTournamentBot, "with --autoplay --tournament"},
        {kMonkey, "with --headless --monkey"},
    };
    // An empty answer means no limit, and usage() then leaves out its "only" part.
    if ((set & kAll) == kAll) {
        return "";
    }
    std::string words;
    ModeSet left = set & kAll;
    for (const auto& [group, phrase] : phrases) {
        // A phrase is used only if its whole group is still uncovered, and its bits are then
        // removed so that no kind of run is named twice. Each single kind has a phrase of its own,
        // so nothing is left over. For kBowlingBot | kMatchBot no larger group fits, and the two
        // single phrases are joined with " or ".
        if (left != 0 && (left & group) == group) {
            words += (words.empty() ? "" : " or ") + std::string(phrase);
            left &= ~group;
        }
    }
    return words;
}

// Up to 60 characters are quoted whole; an argument of 61 shows its first 60, then "..." and "(61
// characters)".
std::string shownArgument(std::string_view argument) {
    // A refusal is one line: an argument pasted by mistake (a whole file, say) is cut.
    constexpr std::size_t kShown = 60;
    if (argument.size() <= kShown) {
        return "'" + std::string(argument) + "'";
    }
    return "'" + std::string(argument.substr(0, kShown)) + "...' (" + std::to_string(argument.size()) +
           " characters)";
}

// Only the exact full name matches, so neither "--over" nor "--overs=5" is found.
const OptionRow* findOption(std::string_view name) {
    const std::vector<OptionRow>& table = optionTable();
    const auto row =
        std::find_if(table.begin(), table.end(), [&](const OptionRow& each) { return each.name == name; });
    return row == table.end() ? nullptr : &*row;
}

namespace {

// Help has no row in the table, so parsing has to test for it separately, both as an option and
// where a value is expected.
bool isHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

}  // namespace

// Stops at the first problem with a one-line error. For "--frames 10 --autoplay" both options are
// stored, the mode comes out as MatchBot, and --frames is refused because its row covers only the
// game's own loop.
bool parseCommandLine(int argc, const char* const* argv, Options& options, std::string& error) {
    if (argc == 2 && isHelp(argv[1])) {
        options.help = true;
        return true;
    }
    std::vector<const OptionRow*> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (isHelp(argument)) {
            error = std::string(argument) + " stands alone: cricket --help lists the options";
            return false;
        }
        const OptionRow* row = findOption(argument);
        if (!row) {
            error = "unknown option " + shownArgument(argument) + " (cricket --help lists them)";
            return false;
        }
        const std::string name(row->name);
        // The last of two would win unseen, so neither does.
        if (std::find(given.begin(), given.end(), row) != given.end()) {
            error = name + " is given twice; give it once";
            return false;
        }
        std::string_view value;
        if (!row->placeholder.empty()) {
            if (i + 1 >= argc) {
                error = name + " needs a value: " + std::string(row->allowed);
                return false;
            }
            // The index moves on so the value is not read as the next option. A leading dash is
            // fine: "-30,1,0.8" after --pin-stroke is taken as a value, since only exact option
            // names are turned away below.
            value = argv[++i];
            // A forgotten value would otherwise take the next option's name as its own.
            if (findOption(value) || isHelp(value)) {
                error = name + " needs a value (" + std::string(row->allowed) + ") before the option " +
                        std::string(value);
                return false;
            }
        }
        if (!row->apply(value, options)) {
            error = name + " takes " + std::string(row->allowed) + ", not " + shownArgument(value);
            return false;
        }
        given.push_back(row);
    }

    // The kind of run first, then whether every option given means something in it: an
    // option that would be ignored is refused, so nobody runs with a setting that did nothing.
    if (options.windowGiven && options.headless) {
        error = "--window has no effect here; it applies only in a window (not with --headless)";
        return false;
    }
    // The row accepts nothing below 1, so a speed above 0 means one was set.
    if (options.speed > 0 && options.headless) {
        error =
            "--speed has no effect with --headless, which plays as fast as it can; it applies only to "
            "--autoplay in a window";
        return false;
    }
    // runMode returns Monkey with or without --headless, so the mode check further down would let
    // this through.
    if (options.monkey > 0 && !options.headless) {
        error = "--monkey runs headless; add --headless";
        return false;
    }
    // With --monkey as well, the run is a monkey run, and the mode check below refuses --autoplay.
    if (options.autoplay && options.monkey == 0 && !isBotScene(options.scene)) {
        error =
            "--autoplay plays " + std::string(kBotScenes) + ", not --scene " + shownArgument(options.scene);
        return false;
    }
    const ModeSet mode = modeBit(runMode(options));
    // Rows are checked in the order they were typed, so the first misplaced option is the one
    // named. A row's own `where` text takes the place of the words made from its modes.
    for (const OptionRow* row : given) {
        if ((row->modes & mode) == 0) {
            const std::string where =
                row->where.empty() ? whereItApplies(row->modes) : std::string(row->where);
            error = std::string(row->name) + " has no effect here; it applies only " + where;
            return false;
        }
    }
    // Both options belong to whole matches, so they pass the mode check together and the
    // contradiction needs its own test. The same goes for --continue with --new.
    if (options.batFirst && options.bowlFirst) {
        error = "choose --bat-first or --bowl-first, not both";
        return false;
    }
    if (options.resume && options.newTournament) {
        error = "choose --continue or --new, not both";
        return false;
    }
    return true;
}

std::string usage() {
    std::string text = "usage: cricket [options]\n";
    constexpr std::size_t kColumn = 26;
    for (const OptionRow& row : optionTable()) {
        std::string line = "  " + std::string(row.name);
        if (!row.placeholder.empty()) {
            line += " " + std::string(row.placeholder);
        }
        // Pads the name to column 26, where the help begins: "  --overs N" is 11 characters and
        // gets 15 spaces. A longer name, such as --pin-stroke with its placeholder, gets a single
        // space and pushes its help to the right.
        line += std::string(line.size() < kColumn ? kColumn - line.size() : 1, ' ');
        text += line + std::string(row.help) + "\n";
        const std::string where = row.where.empty() ? whereItApplies(row.modes) : std::string(row.where);
        std::string detail;
        if (!row.allowed.empty()) {
            detail = std::string(row.placeholder) + ": " + std::string(row.allowed);
        }
        // For --overs the second line reads "N: 2, 5 or 10; only with --autoplay". A switch has no
        // values, so its line starts at "only", and a switch that applies to each kind of run gets
        // no second line.
        if (!where.empty()) {
            detail += (detail.empty() ? "only " : "; only ") + where;
        }
        if (!detail.empty()) {
            text += std::string(kColumn, ' ') + detail + "\n";
        }
    }
    // The line for --help is written by hand because it has no row, and the scene names follow
    // because the --scene row points to a list below.
    return text + "  --help                  this list (given alone)\nscenes: " + sceneList() + "\n";
}

}  // namespace app
