#pragma once
// How a match came out, and the words the result screens say it in: the winner (or a tie), the
// margin in runs, or in wickets with the balls left, both totals as runs/wickets and overs, and in
// a tournament the stage and where the player stands after it.
#include <string>

namespace game {

struct InningsTotal {
    int runs = 0;
    int wickets = 0;
    int balls = 0;  // legal deliveries bowled
};

enum class Winner { Player, Computer, Tie };

struct MatchResult {
    Winner winner = Winner::Tie;
    bool playerBattedFirst = false;
    InningsTotal player;
    InningsTotal computer;
    int inningsBalls = 0;  // the length of an innings
    int playerTeam = 0;
    int computerTeam = 0;
    // A tournament match: its level (1..7) and the player's wins counting this match.
    bool tournament = false;
    int level = 0;
    int winsAfter = 0;

    bool byWickets() const;   // the side batting second won
    int marginRuns() const;   // when the side batting first won
    int marginWickets() const;
    int ballsLeft() const;
};

// Set by the match as its second innings ends, before the result scene loads; the result
// screen reads it with the rest of the match state.
struct SecondInnings {
    static int wickets;
    static int balls;
};

// The match as the match state holds it now. `playerWon` is what the match decided (the scene
// it loaded); level scores are a tie whatever it decided.
MatchResult currentMatchResult(bool playerWon);

struct ResultText {
    std::string headline;  // "You won!", "You lost", "Match tied"
    std::string margin;    // "You won by 17 runs", "Yellow won by 6 wickets with 5 balls left"
    std::string totals;    // "Red (you) 22/1 (2.0)   Yellow 25/0 (1.4)", the side batting first first
    std::string stage;     // "Group match 3 of 5", "Semi-final", "Final"; empty in a quick match
    std::string standing;  // "2 wins from 3 group matches", "Through to the final", ...; empty in a quick match
};
ResultText describe(const MatchResult& result);

// "1.4": overs and balls of `balls` legal deliveries.
std::string oversText(int balls);
// "22/1 (2.0)"
std::string totalText(const InningsTotal& total);

// The tournament stage of a match `level` (1..7).
std::string stageName(int level);
// The colour's name of a team index.
std::string teamName(int index);

}  // namespace game
