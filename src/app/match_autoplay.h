#pragma once
// Whole matches and the tournament played headless from the main menu, through
// the real buttons: colours, overs, the toss, both innings (the batting bot
// bats, the bowling player bowls), the result and back. It writes both innings
// ball by ball and each result.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/harness.h"

namespace app {

enum class BattingOrder { EitherWay, BatFirst, BowlFirst };

struct MatchAutoplayOptions {
    int overs = 2;
    float skill = 1.0f;
    std::uint32_t seed = 1;
    BattingOrder order = BattingOrder::EitherWay;
    // The tournament: resume the saved one instead of starting anew, and stop after
    // this many matches in this run (0: play on to the end).
    bool resume = false;
    // A new tournament over a saved one: the saved one kept aside (else it is refused).
    bool fresh = false;
    int matchLimit = 0;
    bool print = true;
    // A line of commentary after each ball's line.
    bool commentary = false;
    // Where the match report picture goes once the match is decided (empty: none).
    std::string report;
    // Called after every frame (tests check invariants with it).
    std::function<void(platform::Runtime&)> afterFrame;
};

struct InningsLine {
    bool playerBatting = false;
    int runs = 0;
    int wickets = 0;
    int balls = 0;
};

struct MatchOutcome {
    bool finished = false;  // reached a result screen
    bool won = false;
    bool tied = false;        // a quick match that ended level
    bool eliminator = false;  // level, and decided by the one-over eliminator
    bool playerBattedFirst = false;
    std::vector<InningsLine> innings;
    int level = 0;        // the tournament match, 0 in a quick match
    std::string failure;  // why the match did not finish
};

struct TournamentOutcome {
    std::vector<MatchOutcome> matches;
    bool refused = false;  // the saved tournament could not be read: `failure` says so
    int wins = 0;
    int level = 0;
    bool out = false;
    bool champion = false;
    std::string failure;
};

// From the main menu of a fresh runtime (scenes registered, "mainmenu" loaded) to
// the main menu again after a quick match.
MatchOutcome playQuickMatch(platform::Harness& harness, const MatchAutoplayOptions& options, std::FILE* out);
// From the main menu into the tournament (new or continued), match by match until
// it ends, the player is out, or the match limit is reached.
TournamentOutcome playTournament(platform::Harness& harness, const MatchAutoplayOptions& options,
                                 std::FILE* out);

// At the end of a headless run: when a save of the live Forwarder failed, one line on
// stderr saying so, and exit status 1 unless `exitCode` already says something worse.
int reportSaveTrouble(int exitCode);

// `cricket --headless --autoplay` without --scene: a quick match, or with
// --tournament the tournament; exits non-zero, saying why, if one does not finish.
int runMatchAutoplay(const Options& options, std::FILE* out);

}  // namespace app
