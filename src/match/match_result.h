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
    // Level after both innings, decided by the one-over eliminator.
    bool eliminator = false;
    InningsTotal playerEliminator;
    InningsTotal computerEliminator;
    bool onBoundaries = false;
    int playerBoundaries = 0;
    int computerBoundaries = 0;

    bool byWickets() const;  // the side batting second won
    int marginRuns() const;  // when the side batting first won
    int marginWickets() const;
    int ballsLeft() const;
};

// Set by the match as its second innings ends, before the result scene loads; the result
// screen reads it with the rest of the match state.
struct SecondInnings {
    static int wickets;
    static int balls;
};

// A tournament match that ends level goes to a one-over eliminator: each side bats one over
// with two wickets, the side that batted second in the match first; the higher score wins, and
// still level, the side with more boundaries in the whole match. The match's own totals are
// kept here while the eliminator's innings play, and put back for the result.
struct Eliminator {
    static constexpr int kBalls = 6;
    static constexpr int kWickets = 2;
    // 0: none; 1: its first innings (and the break before it); 2: its second.
    static int stage;
    // The match went to the eliminator, which decided it.
    static bool played;
    static InningsTotal player;
    static InningsTotal computer;
    // Still level after it: decided on the match's boundaries.
    static bool onBoundaries;
    static int playerBoundaries;
    static int computerBoundaries;
    // The match as it stood when it ended level.
    static bool playerBattedFirst;
    static int matchRuns;
    static InningsTotal first;
    static InningsTotal second;

    static void Clear();
    static bool running() { return stage > 0; }
};

// The match as the match state holds it now. `playerWon` is what the match decided (the scene
// it loaded); level scores are a tie whatever it decided.
MatchResult currentMatchResult(bool playerWon);

struct ResultText {
    std::string headline;  // "You won!", "You lost", "Match tied"
    std::string margin;    // "You won by 17 runs", "Yellow won by 6 wickets with 5 balls left"
    std::string totals;    // "Red (you) 22/1 (2.0)   Yellow 25/0 (1.4)", the side batting first first
    std::string stage;     // "Group match 3 of 5", "Semi-final", "Final"; empty in a quick match
    std::string
        standing;  // "2 wins from 3 group matches", "Through to the final", ...; empty in a quick match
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
