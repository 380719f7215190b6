/*
 * Turns the match database into figures and then into plain text. Load opens the file once and
 * runs a series of read queries over it, each filling its own fields of one Records value; the
 * overall tally is summed from the rows of the tally by format. Text works from those fields alone
 * and never touches the database. Small helpers keep overs, totals and match cards worded alike
 * throughout.
 */
#include "menus/records.h"

#include <cstdio>

#include "match/match_result.h"
#include "menus/match_record.h"
#include "platform/sqlite.h"
#include "platform/storage.h"

namespace game {

namespace {

// How many each list shows.
constexpr int kLeaders = 5;
// Also bounds the work of Load: a card takes one query for its match and two for each innings, so
// ten matches of two innings cost fifty.
constexpr int kLastResults = 10;

// Six balls to an over, the remainder after the point: 27 balls give "4.3", four overs and three
// balls, not a decimal fraction.
std::string overs(int balls) {
    return std::to_string(balls / 6) + "." + std::to_string(balls % 6);
}

// One decimal place, rounded: 100 runs for 3 wickets, 33.333, reads "33.3".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A total with who made it, against whom and when, from a row of
// (runs, wickets, balls, batting team, bowling team, date).
std::string totalLine(const platform::SqliteStatement& row) {
    // Columns are read by position, so a query passed here must select them in exactly the order
    // above. The first ten characters of the date column keep the day and drop any time after it.
    return std::to_string(row.columnInt(0)) + "/" + std::to_string(row.columnInt(1)) + " (" +
           overs(row.columnInt(2)) + "), " + teamName(row.columnInt(3)) + " against " +
           teamName(row.columnInt(4)) + ", " + row.columnText(5).substr(0, 10);
}

// The cards of one match from the record: a line a row, its cells apart by tabs (see RecordResult).
std::string cardsOf(platform::SqliteDatabase& db, int match) {
    std::string text;
    // Ordered by number, so the two main innings come first and any eliminator innings, numbered
    // from 3, follow them.
    platform::SqliteStatement innings(
        db.handle(),
        "SELECT number, batting_team, runs, wickets, balls, wides, no_balls FROM "
        "innings WHERE match_id = ?1 ORDER BY number");
    innings.bind(1, match);
    while (innings.step() == SQLITE_ROW) {
        const int number = innings.columnInt(0);
        if (!text.empty()) {
            text += "\n";  // a line between the innings
        }
        // The doubled tab leaves the "how out" cell empty, which puts the headings "runs" and
        // "balls" over the third and fourth cells of the batting rows.
        text += std::string(number > 2 ? "eliminator, " : "") + teamName(innings.columnInt(1)) + ": " +
                std::to_string(innings.columnInt(2)) + "/" + std::to_string(innings.columnInt(3)) + " (" +
                overs(innings.columnInt(4)) + " overs)\t\truns\tballs\n";
        // Prepared afresh for each innings, with the match and the innings number both bound. Only
        // those who batted are listed, in batting order.
        platform::SqliteStatement batting(
            db.handle(),
            "SELECT name, out_text, runs, balls FROM batting WHERE match_id = ?1 AND "
            "innings = ?2 AND batted = 1 ORDER BY position");
        batting.bind(1, match).bind(2, number);
        while (batting.step() == SQLITE_ROW) {
            text += batting.columnText(0) + "\t" + batting.columnText(1) + "\t" +
                    std::to_string(batting.columnInt(2)) + "\t" + std::to_string(batting.columnInt(3)) + "\n";
        }
        // Extras are the wides and no-balls added together: 3 wides and 1 no-ball show as 4. The
        // empty second cell keeps the sum in the runs column.
        text += "Extras\t\t" + std::to_string(innings.columnInt(5) + innings.columnInt(6)) + "\n";
        text += "Bowling\t\tovers\truns\twkts\n";
        // A bowler with no balls counted in this innings is left out.
        platform::SqliteStatement bowling(
            db.handle(),
            "SELECT name, balls, runs, wickets FROM bowling WHERE match_id = ?1 AND "
            "innings = ?2 AND balls > 0 ORDER BY bowler");
        bowling.bind(1, match).bind(2, number);
        while (bowling.step() == SQLITE_ROW) {
            text += bowling.columnText(0) + "\t\t" + overs(bowling.columnInt(1)) + "\t" +
                    std::to_string(bowling.columnInt(2)) + "\t" + std::to_string(bowling.columnInt(3)) + "\n";
        }
    }
    return text;
}

}  // namespace

Records Records::Load(const std::string& path) {
    Records records;
    // No file yet is not a problem: the result has zero totals and an empty problem text.
    if (path.empty() || !platform::fileExists(path)) {
        return records;
    }
    platform::SqliteDatabase db;
    // Open is given the problem field to fill, so a failed open still returns a usable Records,
    // with zero totals.
    if (!MatchRecord::Open(db, path, records.problem)) {
        return records;
    }
    {
        // In SQLite a comparison yields 1 or 0, so summing it counts the matches where it holds.
        // An empty table gives no groups, and the loop below then leaves every tally at zero.
        platform::SqliteStatement tally(
            db.handle(),
            "SELECT overs, count(*), sum(winner = 'player'), sum(winner = 'computer'), "
            "sum(winner = 'tie') FROM matches GROUP BY overs ORDER BY overs");
        while (tally.step() == SQLITE_ROW) {
            // Filled by position: the order of the selected columns must stay that of the fields
            // in RecordTally.
            RecordTally format{tally.columnInt(0), tally.columnInt(1), tally.columnInt(2), tally.columnInt(3),
                               tally.columnInt(4)};
            records.byFormat.push_back(format);
            records.overall.played += format.played;
            records.overall.won += format.won;
            records.overall.lost += format.lost;
            records.overall.tied += format.tied;
        }
    }
    // Ends with the sort column and a space so that the direction can be appended. Innings
    // numbered above 2 are eliminators and do not count as totals.
    const std::string totals =
        "SELECT i.runs, i.wickets, i.balls, i.batting_team, i.bowling_team, m.played_at FROM innings i JOIN "
        "matches m ON m.id = i.match_id WHERE i.number <= 2 ORDER BY i.runs ";
    {
        // Of equal totals the one with fewer wickets lost ranks higher: 105/3 comes before 105/5.
        platform::SqliteStatement highest(db.handle(), totals + "DESC, i.wickets ASC LIMIT 1");
        if (highest.step() == SQLITE_ROW) {
            records.highestTotal = totalLine(highest);
        }
        // The lowest of the innings that ended: all out, or their overs bowled.
        platform::SqliteStatement lowest(db.handle(),
                                         "SELECT i.runs, i.wickets, i.balls, i.batting_team, i.bowling_team, "
                                         "m.played_at FROM innings i JOIN "
                                         "matches m ON m.id = i.match_id WHERE i.number <= 2 AND (i.wickets "
                                         "= 10 OR i.balls = m.overs * 6) "
                                         "ORDER BY i.runs ASC, i.wickets DESC LIMIT 1");
        // A chase won early is not a low total: 20/0 off 8 balls in a match of 2 overs has neither
        // ten wickets down nor its 12 balls bowled. Of equal totals the one with more wickets lost
        // is the lower.
        if (lowest.step() == SQLITE_ROW) {
            records.lowestTotal = totalLine(lowest);
        }
    }
    {
        // By runs: the side batting first won; by wickets: the chasing side.
        platform::SqliteStatement byRuns(
            db.handle(),
            "SELECT result, player_team, computer_team, played_at FROM matches WHERE winner <> 'tie' AND "
            "eliminator = 0 AND result LIKE '%run%' ORDER BY abs(player_runs - computer_runs) DESC LIMIT 1");
        // A win by either side counts; ties and matches settled by an eliminator do not. Either of
        // the two queries may find nothing, so the list holds from none to two wins, and only the
        // result text tells which kind each is.
        if (byRuns.step() == SQLITE_ROW) {
            records.biggestWins.push_back(byRuns.columnText(0) + " (" + teamName(byRuns.columnInt(1)) +
                                          " against " + teamName(byRuns.columnInt(2)) + ", " +
                                          byRuns.columnText(3).substr(0, 10) + ")");
        }
        // The margin is the chasing side's wickets in hand, then its balls left; the chasing side
        // is the computer's when the player batted first. In a match of 10 overs, a chase ending
        // at 67/3 off 50 balls ranks with 7 wickets and 10 balls.
        platform::SqliteStatement byWickets(
            db.handle(),
            "SELECT result, player_team, computer_team, played_at FROM matches WHERE winner <> 'tie' AND "
            "eliminator = 0 AND result LIKE '%wicket%' ORDER BY (10 - CASE WHEN player_batted_first = 1 THEN "
            "computer_wickets ELSE player_wickets END) DESC, (overs * 6 - CASE WHEN player_batted_first = 1 "
            "THEN "
            "computer_balls ELSE player_balls END) DESC LIMIT 1");
        if (byWickets.step() == SQLITE_ROW) {
            records.biggestWins.push_back(byWickets.columnText(0) + " (" + teamName(byWickets.columnInt(1)) +
                                          " against " + teamName(byWickets.columnInt(2)) + ", " +
                                          byWickets.columnText(3).substr(0, 10) + ")");
        }
    }
    {
        // Only innings in which the player's side bats count, eliminators included. An empty "how"
        // means not out, so the fourth column counts dismissals, which the average divides by.
        // Batsmen are grouped by name, and equal runs are ranked by fewer balls faced.
        platform::SqliteStatement batters(
            db.handle(),
            "SELECT b.name, count(*), sum(b.runs), sum(b.how <> ''), sum(b.balls), max(b.runs) FROM batting "
            "b "
            "JOIN innings i ON i.match_id = b.match_id AND i.number = b.innings WHERE i.player_bats = 1 AND "
            "b.batted = 1 GROUP BY b.name ORDER BY sum(b.runs) DESC, sum(b.balls) ASC LIMIT " +
                std::to_string(kLeaders));
        while (batters.step() == SQLITE_ROW) {
            records.runScorers.push_back(RecordBatter{batters.columnText(0), batters.columnInt(1),
                                                      batters.columnInt(2), batters.columnInt(3),
                                                      batters.columnInt(4), batters.columnInt(5)});
        }
        // The player's side bowls when it is not batting, hence player_bats = 0. Bowlers without a
        // wicket are dropped after the grouping, and equal wickets are ranked by fewer runs
        // conceded.
        platform::SqliteStatement bowlers(
            db.handle(),
            "SELECT w.name, sum(w.wickets), sum(w.runs), sum(w.balls) FROM bowling w JOIN innings i ON "
            "i.match_id = w.match_id AND i.number = w.innings WHERE i.player_bats = 0 AND w.balls > 0 GROUP "
            "BY "
            "w.name HAVING sum(w.wickets) > 0 ORDER BY sum(w.wickets) DESC, sum(w.runs) ASC LIMIT " +
                std::to_string(kLeaders));
        while (bowlers.step() == SQLITE_ROW) {
            records.wicketTakers.push_back(RecordBowler{bowlers.columnText(0), bowlers.columnInt(1),
                                                        bowlers.columnInt(2), bowlers.columnInt(3)});
        }
    }
    {
        platform::SqliteStatement best(
            db.handle(),
            "SELECT b.name, b.runs, b.balls, b.how, i.bowling_team, m.played_at FROM batting b JOIN innings "
            "i ON "
            "i.match_id = b.match_id AND i.number = b.innings JOIN matches m ON m.id = b.match_id WHERE "
            "i.player_bats = 1 AND b.batted = 1 ORDER BY b.runs DESC, b.balls ASC LIMIT 1");
        if (best.step() == SQLITE_ROW) {
            // The star marks a not out innings, one with an empty "how": 54 runs off 30 balls
            // reads "54* (30)".
            records.bestInnings = best.columnText(0) + " " + std::to_string(best.columnInt(1)) +
                                  (best.columnText(3).empty() ? "*" : "") + " (" +
                                  std::to_string(best.columnInt(2)) + ") against " +
                                  teamName(best.columnInt(4)) + ", " + best.columnText(5).substr(0, 10);
        }
        // Most wickets first, then fewest runs, so 3/12 beats 3/20. With no wicket ever taken the
        // field stays empty and Text leaves the line out.
        platform::SqliteStatement spell(
            db.handle(),
            "SELECT w.name, w.wickets, w.runs, w.balls, i.batting_team, m.played_at FROM bowling w JOIN "
            "innings i "
            "ON i.match_id = w.match_id AND i.number = w.innings JOIN matches m ON m.id = w.match_id WHERE "
            "i.player_bats = 0 AND w.wickets > 0 ORDER BY w.wickets DESC, w.runs ASC LIMIT 1");
        if (spell.step() == SQLITE_ROW) {
            records.bestBowling = spell.columnText(0) + " " + std::to_string(spell.columnInt(1)) + "/" +
                                  std::to_string(spell.columnInt(2)) + " (" + overs(spell.columnInt(3)) +
                                  ") against " + teamName(spell.columnInt(4)) + ", " +
                                  spell.columnText(5).substr(0, 10);
        }
    }
    // Level 7 is the final, one after the semi-final's 6, so each final won counts as one
    // tournament. A query that gives no value counts as none.
    records.tournamentsWon =
        db.queryInt("SELECT count(*) FROM matches WHERE tournament = 1 AND level = 7 AND winner = 'player'")
            .value_or(0);
    {
        // Newest is judged by the highest id, not by the stored date.
        platform::SqliteStatement last(
            db.handle(),
            "SELECT id, played_at, player_team, computer_team, player_runs, "
            "player_wickets, computer_runs, computer_wickets, result, overs, winner "
            "FROM matches ORDER BY id DESC LIMIT " +
                std::to_string(kLastResults));
        while (last.step() == SQLITE_ROW) {
            RecordResult result;
            result.id = last.columnInt(0);
            result.date = last.columnText(1).substr(0, 10);
            // Told from the player's view; a winner other than "player" or "tie" reads as lost.
            const char* said = last.columnText(10) == "player" ? "won"
                               : last.columnText(10) == "tie"  ? "tied"
                                                               : "lost";
            // The player's side comes first whoever batted first, as in "won: Red 105/5, Blue 67/3
            // (10 overs). " followed by the stored result.
            result.line = std::string(said) + ": " + teamName(last.columnInt(2)) + " " +
                          std::to_string(last.columnInt(4)) + "/" + std::to_string(last.columnInt(5)) + ", " +
                          teamName(last.columnInt(3)) + " " + std::to_string(last.columnInt(6)) + "/" +
                          std::to_string(last.columnInt(7)) + " (" + std::to_string(last.columnInt(9)) +
                          " overs). " + last.columnText(8);
            // Runs its own queries while the outer one is still being stepped, which SQLite allows
            // on one connection.
            result.card = cardsOf(db, result.id);
            records.lastResults.push_back(result);
        }
    }
    return records;
}

std::string Records::Text() const {
    std::string text;
    // Appends to the text above through a reference. The indent tells the overall lines, at the
    // margin, from those of a format.
    const auto tallyLines = [&text](const RecordTally& tally, const std::string& indent) {
        text += indent + "played " + std::to_string(tally.played) + "\n";
        text += indent + "won " + std::to_string(tally.won) + "\n";
        text += indent + "lost " + std::to_string(tally.lost) + "\n";
        text += indent + "tied " + std::to_string(tally.tied) + "\n";
    };
    tallyLines(overall, "");
    for (const RecordTally& format : byFormat) {
        text += std::to_string(format.overs) + " overs:\n";
        tallyLines(format, "  ");
    }
    // Printed even when zero, like the overall tally; the parts below appear only when they have
    // something to show.
    text += "tournaments won " + std::to_string(tournamentsWon) + "\n";
    if (!highestTotal.empty()) {
        text += "highest total " + highestTotal + "\n";
    }
    if (!lowestTotal.empty()) {
        text += "lowest total " + lowestTotal + "\n";
    }
    for (const std::string& win : biggestWins) {
        text += "biggest win " + win + "\n";
    }
    if (!runScorers.empty()) {
        text += "runs (your side): innings, runs, average, strike rate\n";
        for (const RecordBatter& batter : runScorers) {
            // 90 runs off 60 balls with two dismissals gives 45.0 and 150.0. A batsman never out
            // has his runs as his average.
            text += "  " + batter.name + " " + std::to_string(batter.innings) + ", " +
                    std::to_string(batter.runs) + ", " + number(batter.average()) + ", " +
                    number(batter.strikeRate()) + "\n";
        }
    }
    if (!wicketTakers.empty()) {
        text += "wickets (your side): wickets, runs, average, strike rate\n";
        for (const RecordBowler& bowler : wicketTakers) {
            // Strike rate here is balls per wicket, so lower is better: 6 wickets for 90 runs in
            // 72 balls give 15.0 and 12.0.
            text += "  " + bowler.name + " " + std::to_string(bowler.wickets) + ", " +
                    std::to_string(bowler.runs) + ", " + number(bowler.average()) + ", " +
                    number(bowler.strikeRate()) + "\n";
        }
    }
    if (!bestInnings.empty()) {
        text += "best innings " + bestInnings + "\n";
    }
    if (!bestBowling.empty()) {
        text += "best bowling " + bestBowling + "\n";
    }
    if (!lastResults.empty()) {
        text += "last results:\n";
        // The date and line only; the cards are not printed.
        for (const RecordResult& result : lastResults) {
            text += "  " + result.date + " " + result.line + "\n";
        }
    }
    return text;
}

}  // namespace game
