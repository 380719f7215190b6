#pragma once
// What the record of matches adds up to, for the Records screen and for
// `--records`: played, won, lost and tied by format and overall, the highest and
// lowest totals, the biggest wins, the player's side's leading run-scorers and
// wicket-takers, the best innings and bowling, tournaments won, and the last ten
// results with their cards.
#include <string>
#include <vector>

namespace game {

struct RecordTally {
    int overs = 0;  // 0: every format
    int played = 0, won = 0, lost = 0, tied = 0;
};

struct RecordBatter {
    std::string name;
    int innings = 0, runs = 0, outs = 0, balls = 0, best = 0;
    double average() const { return outs > 0 ? static_cast<double>(runs) / outs : static_cast<double>(runs); }
    double strikeRate() const { return balls > 0 ? 100.0 * runs / balls : 0.0; }
};

struct RecordBowler {
    std::string name;
    int wickets = 0, runs = 0, balls = 0;
    double average() const { return wickets > 0 ? static_cast<double>(runs) / wickets : 0.0; }
    double strikeRate() const { return wickets > 0 ? static_cast<double>(balls) / wickets : 0.0; }
};

struct RecordResult {
    int id = 0;
    std::string date;  // "2027-01-04"
    std::string line;  // "Red 105/5 beat Blue 67/3 by 38 runs (10 overs)"
    // Both innings' cards, a line a row and its cells apart by tabs: a heading ("Red: 15/2 (2.0 overs)"
    // then "runs", "balls"), each batsman (name, how out, runs, balls), "Extras", then "Bowling" ("overs",
    // "runs", "wkts") and each bowler (name, overs, runs, wickets); an empty line between the innings.
    std::string card;
};

struct Records {
    RecordTally overall;
    std::vector<RecordTally> byFormat;       // 2, 5 and 10 overs, those played
    std::string highestTotal, lowestTotal;   // "105/5 (10.0), Red against Blue, 2027-01-04"
    std::vector<std::string> biggestWins;    // by runs, then by wickets
    std::vector<RecordBatter> runScorers;    // the player's side, most runs first
    std::vector<RecordBowler> wicketTakers;  // the player's side, most wickets first
    std::string bestInnings, bestBowling;
    int tournamentsWon = 0;
    std::vector<RecordResult> lastResults;  // newest first, at most ten
    std::string problem;                    // the record could not be read: why, and where it went

    // Reads the record at `path`; a missing file is an empty record. A file that is no
    // record is kept aside as the writer does, and said in `problem`.
    static Records Load(const std::string& path);
    // The lines `--records` prints: "played N", "won N", ... then the rest.
    std::string Text() const;
};

}  // namespace game
