/*
 * Turns the static match state into a MatchResult and that into the words shown to the player.
 * currentMatchResult gathers totals, winner, eliminator and tournament progress into one value;
 * describe then builds its text from that value alone, with the margin methods and small text
 * helpers. The static members defined here must be filled in before currentMatchResult is called,
 * since it only copies them.
 */
#include "match/match_result.h"

#include <algorithm>
#include <array>

#include "match/over.h"
#include "match/score.h"
#include "menus/forwarder.h"
#include "menus/selectmenu.h"

namespace game {

int SecondInnings::wickets = 0;
int SecondInnings::balls = 0;

int Eliminator::stage = 0;
bool Eliminator::played = false;
InningsTotal Eliminator::player;
InningsTotal Eliminator::computer;
bool Eliminator::onBoundaries = false;
int Eliminator::playerBoundaries = 0;
int Eliminator::computerBoundaries = 0;
bool Eliminator::playerBattedFirst = false;
int Eliminator::matchRuns = 0;
InningsTotal Eliminator::first;
InningsTotal Eliminator::second;

// Puts back the eliminator's own state only; the SecondInnings counts and the scores stay as they
// are.
void Eliminator::Clear() {
    stage = 0;
    played = false;
    player = computer = first = second = InningsTotal{};
    onBoundaries = false;
    playerBoundaries = computerBoundaries = 0;
    playerBattedFirst = false;
    matchRuns = 0;
}

namespace {

constexpr int kAllOut = 10;
constexpr int kGroupMatches = 5;
constexpr int kGroupWinsNeeded = 3;

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Levels 1 to 5 are group matches, 6 the semi-final and 7 the final; another level gives an empty
// text. Only the fifth group match decides on going through, so the earlier ones just report the
// tally.
std::string standingAfter(const MatchResult& result) {
    const bool won = result.winner == Winner::Player;
    if (result.level >= 1 && result.level <= kGroupMatches) {
        // Wins can't exceed the matches played, so a larger stored count is cut to the level: 4
        // wins at level 3 read as 3.
        const int wins = std::min(result.winsAfter, result.level);
        if (result.level == kGroupMatches) {
            return wins >= kGroupWinsNeeded ? "Through to the semi-final with " + counted(wins, "win", "wins")
                                            : "Out: three wins from the five group matches were needed";
        }
        return counted(wins, "win", "wins") + " from " +
               counted(result.level, "group match", "group matches");
    }
    if (result.level == 6) {
        return won ? "Through to the final" : "Out of the tournament in the semi-final";
    }
    if (result.level == 7) {
        // A won final has its own line on the result screen.
        return won ? "" : "Runners-up";
    }
    return "";
}

}  // namespace

// A tie is false here too, so callers must deal with ties before reading false as a win by runs.
bool MatchResult::byWickets() const {
    return (winner == Winner::Player && !playerBattedFirst) ||
           (winner == Winner::Computer && playerBattedFirst);
}

int MatchResult::marginRuns() const {
    return std::abs(player.runs - computer.runs);
}

// Counts the wickets the side batting second still had: 4 lost gives a margin of 6. It never goes
// below 0.
int MatchResult::marginWickets() const {
    const InningsTotal& chasing = playerBattedFirst ? computer : player;
    return std::max(kAllOut - chasing.wickets, 0);
}

// For a 12-ball innings with 10 bowled to the chasing side, 2 are left. A count beyond the
// innings' length gives 0.
int MatchResult::ballsLeft() const {
    const InningsTotal& chasing = playerBattedFirst ? computer : player;
    return std::max(inningsBalls - chasing.balls, 0);
}

MatchResult currentMatchResult(bool playerWon) {
    MatchResult result;
    result.playerBattedFirst = Over::bat;
    // Wickets and balls are stored by order of innings, but runs by side. The totals are therefore
    // built with 0 runs, handed to the sides by who batted first, and given their runs afterwards.
    const InningsTotal first{0, Over::firstInningsWickets, Over::firstInningsBalls};
    const InningsTotal second{0, SecondInnings::wickets, SecondInnings::balls};
    result.player = result.playerBattedFirst ? first : second;
    result.computer = result.playerBattedFirst ? second : first;
    result.player.runs = score::scorevalue;
    result.computer.runs = Aiscore::scorevalue;
    result.inningsBalls = Over::overs;
    // This must be tested before the level scores: a match that went to the eliminator ended
    // level, so the next branch would call it a tie.
    if (Eliminator::played) {
        result.winner = playerWon ? Winner::Player : Winner::Computer;
        result.eliminator = true;
        result.playerEliminator = Eliminator::player;
        result.computerEliminator = Eliminator::computer;
        result.onBoundaries = Eliminator::onBoundaries;
        result.playerBoundaries = Eliminator::playerBoundaries;
        result.computerBoundaries = Eliminator::computerBoundaries;
    } else if (result.player.runs == result.computer.runs) {
        result.winner = Winner::Tie;
    } else {
        result.winner = playerWon ? Winner::Player : Winner::Computer;
    }
    // Without a Forwarder, or with its Cup unset, this is a quick match and the teams come from
    // Selectmenu. A true tournament flag implies progress is not null, which the reads below rely
    // on.
    const Forwarder* progress = Forwarder::instance.get();
    result.tournament = progress && progress->Cup;
    result.playerTeam = result.tournament ? progress->team : Selectmenu::team;
    result.computerTeam = result.tournament ? progress->team2 : Selectmenu::team2;
    if (result.tournament) {
        result.level = progress->level;
        // The schedule counts the result later; the screen already says where it leaves the player.
        result.winsAfter = progress->nofw + (result.winner == Winner::Player ? 1 : 0);
    }
    return result;
}

// Six balls make an over, so 10 balls give "1.4" and 12 give "2.0". A negative count reads as
// "0.0".
std::string oversText(int balls) {
    balls = std::max(balls, 0);
    return std::to_string(balls / 6) + "." + std::to_string(balls % 6);
}

std::string totalText(const InningsTotal& total) {
    return std::to_string(total.runs) + "/" + std::to_string(total.wickets) + " (" + oversText(total.balls) +
           ")";
}

// Builds the totals first, in batting order, then the headline and margin by winner. The
// eliminator is looked at before runs or wickets, because a match it decided has level totals and
// its margin in runs would be 0.
ResultText describe(const MatchResult& result) {
    ResultText text;
    const std::string own = teamName(result.playerTeam) + " (you)";
    const std::string other = teamName(result.computerTeam);
    const std::string ownTotal = own + " " + totalText(result.player);
    const std::string otherTotal = other + " " + totalText(result.computer);
    text.totals = result.playerBattedFirst ? ownTotal + "   " + otherTotal : otherTotal + "   " + ownTotal;

    switch (result.winner) {
        case Winner::Tie:
            text.headline = "Match tied";
            text.margin = "Both sides made " + counted(result.player.runs, "run", "runs");
            break;
        case Winner::Player:
        case Winner::Computer: {
            const bool playerWon = result.winner == Winner::Player;
            text.headline = playerWon ? "You won!" : "You lost";
            const std::string who = playerWon ? "You" : other;
            if (result.eliminator) {
                // The eliminator's scores, the winner's first.
                const InningsTotal& won = playerWon ? result.playerEliminator : result.computerEliminator;
                const InningsTotal& lost = playerWon ? result.computerEliminator : result.playerEliminator;
                // Equal boundary counts must be caught before the plain boundary case, which would
                // otherwise announce a win by, say, 3 to 3. The winner is taken from the result as
                // given, not worked out again from these counts.
                if (result.onBoundaries && result.playerBoundaries == result.computerBoundaries) {
                    text.margin =
                        "Level in the eliminator and on boundaries: " + who + " won, having batted first";
                } else if (result.onBoundaries) {
                    text.margin =
                        "Level again in the eliminator: " + who + " won on boundaries, " +
                        std::to_string(playerWon ? result.playerBoundaries : result.computerBoundaries) +
                        " to " +
                        std::to_string(playerWon ? result.computerBoundaries : result.playerBoundaries);
                } else {
                    text.margin = who + " won the one-over eliminator, " + std::to_string(won.runs) + "/" +
                                  std::to_string(won.wickets) + " to " + std::to_string(lost.runs) + "/" +
                                  std::to_string(lost.wickets);
                }
            } else if (!result.byWickets()) {
                text.margin = who + " won by " + counted(result.marginRuns(), "run", "runs");
            } else {
                // Chasing with 4 wickets lost and 5 balls left gives "won by 6 wickets with 5
                // balls left".
                text.margin = who + " won by " + counted(result.marginWickets(), "wicket", "wickets");
                const int left = result.ballsLeft();
                // No balls left means the chase ended on the innings' final delivery, so the
                // wording changes instead of saying "0 balls left".
                text.margin +=
                    left > 0 ? " with " + counted(left, "ball", "balls") + " left" : " off the last ball";
            }
            break;
        }
    }
    // A quick match leaves stage and standing empty.
    if (result.tournament) {
        text.stage = stageName(result.level);
        text.standing = standingAfter(result);
    }
    return text;
}

// The range is checked before the cast, since a negative index would turn into a huge unsigned
// one. Outside 0 to 5 the name is "Opponent".
std::string teamName(int index) {
    static const std::array<const char*, 6> names{"Red", "Blue", "Green", "White", "Black", "Yellow"};
    return index >= 0 && index < 6 ? names[static_cast<std::size_t>(index)] : "Opponent";
}

// Uses the same level numbers as standingAfter, so a change to the tournament's length has to be
// made in both.
std::string stageName(int level) {
    if (level >= 1 && level <= 5) {
        return "Group match " + std::to_string(level) + " of 5";
    }
    if (level == 6) {
        return "Semi-final";
    }
    if (level == 7) {
        return "Final";
    }
    return "";
}

}  // namespace game
