#pragma once
// The command line as one table: each option's name, the values it takes, the
// kinds of run it means something in, and its help line. Parsing, every refusal
// and --help are made from the table, so they cannot disagree.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"

namespace app {

// What a run does, decided by --headless, --autoplay, --scene, --tournament and --monkey.
enum class RunMode { Window, Headless, BattingBot, BowlingBot, MatchBot, TournamentBot, Monkey };

using ModeSet = unsigned;
constexpr ModeSet modeBit(RunMode mode) {
    return 1u << static_cast<unsigned>(mode);
}
namespace modes {
inline constexpr ModeSet kWindow = modeBit(RunMode::Window);
inline constexpr ModeSet kHeadless = modeBit(RunMode::Headless);
inline constexpr ModeSet kBattingBot = modeBit(RunMode::BattingBot);
inline constexpr ModeSet kBowlingBot = modeBit(RunMode::BowlingBot);
inline constexpr ModeSet kMatchBot = modeBit(RunMode::MatchBot);
inline constexpr ModeSet kTournamentBot = modeBit(RunMode::TournamentBot);
inline constexpr ModeSet kMonkey = modeBit(RunMode::Monkey);
inline constexpr ModeSet kInningsBots = kBattingBot | kBowlingBot;
inline constexpr ModeSet kWholeMatches = kMatchBot | kTournamentBot;
inline constexpr ModeSet kBots = kInningsBots | kWholeMatches;
inline constexpr ModeSet kGameLoop = kWindow | kHeadless;  // the game's own loop, no bot
inline constexpr ModeSet kAll = kGameLoop | kBots | kMonkey;
}  // namespace modes

struct OptionRow {
    std::string_view name;         // "--overs"
    std::string_view placeholder;  // "N" in the help; empty for a switch
    std::string_view allowed;      // "2, 5 or 10": the help and a refusal say it; empty for a switch
    ModeSet modes;                 // where it means something; anywhere else it is refused
    std::string_view help;
    // Stores `value` (empty for a switch) in the options; false when it is not one of `allowed`.
    std::function<bool(std::string_view value, Options& options)> apply;
    // Where it applies, in words, when the words made from `modes` would not say it well.
    std::string_view where = {};
};

// Every option the program takes, in the order --help lists them.
const std::vector<OptionRow>& optionTable();
// The row named `name` ("--overs"), or nothing.
const OptionRow* findOption(std::string_view name);
// An argument as a message quotes it: cut when it is long, with its length.
std::string shownArgument(std::string_view argument);

// The kind of run the parsed options ask for.
RunMode runMode(const Options& options);

// "with --autoplay --scene balling", ...; empty when `modes` is every kind of run.
std::string whereItApplies(ModeSet modes);

// Row makers for the common kinds of value.
std::function<bool(std::string_view, Options&)> setSwitch(bool Options::*member);
std::function<bool(std::string_view, Options&)> setText(std::string Options::*member);
std::function<bool(std::string_view, Options&)> setIntegerIn(int Options::*member, int lowest, int highest);
std::function<bool(std::string_view, Options&)> setIntegerOf(int Options::*member, std::vector<int> values);
std::function<bool(std::string_view, Options&)> setRealIn(float Options::*member, float lowest,
                                                          float highest);

}  // namespace app
