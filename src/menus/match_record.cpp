/*
 * Stores a finished match in a SQLite file and hands the screens a sentence when that goes wrong.
 * The end of a match enters through RecordFinishedMatch, which lets each match number through
 * once; Write then opens the file, migrating it if needed, and runs all the inserts in a single
 * transaction. Besides the result passed in, the inserts read the cards and the toss from static
 * state in Scorecard and Tosss, so the call must come while these still hold the finished match.
 * Problem text is built up along the way and kept in a file-level string until it is cleared.
 */
#include "menus/match_record.h"

#include <cstdio>
#include <ctime>

#include "match/over.h"
#include "match/scorecard.h"
#include "menus/tosss.h"
#include "platform/log.h"
#include "platform/sqlite.h"
#include "platform/storage.h"
#include "platform/web.h"

namespace game {

namespace {

// Outlives the call that set it: a later write without trouble leaves the text standing, and only
// ClearProblem empties it.
std::string recordProblem;
// The match number last accepted by RecordFinishedMatch, whether or not its write succeeded; -1
// before the first one in this run.
int recordedMatch = -1;

// These words go into the file as balls.kind, so changing one would split old rows from new. The
// return after the switch covers a value outside the enumerators.
const char* kindWord(BallKind kind) {
    switch (kind) {
        case BallKind::Dot:
            return "dot";
        case BallKind::Runs:
            return "runs";
        case BallKind::Four:
            return "four";
        case BallKind::Six:
            return "six";
        case BallKind::Wide:
            return "wide";
        case BallKind::NoBall:
            return "no ball";
        case BallKind::Wicket:
            return "wicket";
    }
    return "dot";
}

// Stored in batting.how, which is NOT NULL: a batter who was not dismissed gets an empty string,
// not NULL.
const char* dismissalWord(Dismissal how) {
    switch (how) {
        case Dismissal::None:
            return "";
        case Dismissal::Bowled:
            return "bowled";
        case Dismissal::Caught:
            return "caught";
        case Dismissal::CaughtBehind:
            return "caught behind";
        case Dismissal::RunOut:
            return "run out";
        case Dismissal::Lbw:
            return "lbw";
        case Dismissal::Stumped:
            return "stumped";
    }
    return "";
}

// The three words must stay the ones the CHECK on matches.winner lists; any other would make the
// insert fail and the whole match roll back.
const char* winnerWord(Winner winner) {
    switch (winner) {
        case Winner::Player:
            return "player";
        case Winner::Computer:
            return "computer";
        case Winner::Tie:
            break;
    }
    return "tie";
}

// Year first and fixed width, so the text sorts in time order, which the index on played_at relies
// on. The 20 characters and the terminator fit the buffer.
std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Opens the record, creating it or bringing it up to the present version. A file that
// is no record (not a database, damaged, from a newer game) is left for the caller.
enum class Opened { Ready, NotARecord, Newer, Failed };

Opened openRecord(platform::SqliteDatabase& db, const std::string& path, std::string& problem) {
    // Asked before the open, because opening creates the file. It decides later whether a failure
    // means an unreadable record or merely a file that could not be made.
    const bool existed = platform::fileExists(path);
    if (!db.open(path, true)) {
        problem = db.error();
        return existed ? Opened::NotARecord : Opened::Failed;
    }
    // Every transaction reaches the disk before it counts; a rollback journal works
    // on every file system, the browser's included.
    if (!db.exec("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;")) {
        problem = db.error();
        return Opened::NotARecord;
    }
    // A new file reports 0. SQLite reads a file lazily, so one that is not a database can pass the
    // open and fail only at a statement such as this one.
    const std::optional<int> version = db.queryInt("PRAGMA user_version");
    if (!version) {
        problem = db.error();
        return Opened::NotARecord;
    }
    // quick_check gives the single row "ok" for a sound file and a description of the damage
    // otherwise; that description becomes the problem text. A file just created has nothing to
    // check.
    if (existed) {
        const std::optional<std::string> check = db.queryText("PRAGMA quick_check");
        if (!check || *check != "ok") {
            problem = check ? *check : db.error();
            return Opened::NotARecord;
        }
    }
    // Refused before any migration or write, and reported apart from NotARecord so that Open
    // leaves the file where it is.
    if (*version > MatchRecord::kSchemaVersion) {
        problem = "it was written by a newer version of the game";
        return Opened::Newer;
    }
    const std::vector<std::string>& steps = MatchRecord::Migrations();
    // The version is also the index of the next step: a file at 0 runs steps 0 and 1, a file at 1
    // runs only step 1, and a file at 2 runs none.
    for (int at = *version; at < MatchRecord::kSchemaVersion; ++at) {
        // Each step and its version number together, or neither.
        const std::string step = "BEGIN IMMEDIATE;" + steps[static_cast<std::size_t>(at)] +
                                 "PRAGMA user_version = " + std::to_string(at + 1) + ";COMMIT;";
        if (!db.exec(step)) {
            // The error is copied before the ROLLBACK, which would replace it. Steps committed
            // earlier in the loop stay, and the next open resumes from the version they left.
            problem = db.error();
            db.exec("ROLLBACK");
            return Opened::Failed;
        }
    }
    return Opened::Ready;
}

// Writes one innings: its totals, batters, bowlers and deliveries. It must run inside the caller's
// transaction, after the matches row exists, since the foreign keys are enforced; false leaves the
// rollback to the caller.
bool insertCard(platform::SqliteDatabase& db, sqlite3_int64 match, int number, const InningsCard& card) {
    platform::SqliteStatement innings(db.handle(),
                                      "INSERT INTO innings (match_id, number, player_bats, batting_team, "
                                      "bowling_team, runs, wickets, balls, "
                                      "wides, no_balls) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    innings.bindRow(1, match);
    innings.bind(2, number)
        .bind(3, card.playerBats ? 1 : 0)
        .bind(4, card.battingTeam)
        .bind(5, card.bowlingTeam);
    innings.bind(6, card.runs)
        .bind(7, card.wickets)
        .bind(8, card.balls)
        .bind(9, card.wides)
        .bind(10, card.noBalls);
    if (!innings.run()) {
        return false;
    }
    platform::SqliteStatement batter(
        db.handle(),
        "INSERT INTO batting (match_id, innings, position, name, squad_place, runs, balls, fours, sixes, "
        "batted, "
        "how, out_text) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    // Every place in the order gets a row, including those who never went in; the batted column
    // tells them apart from a batter out for 0.
    for (int i = 0; i < InningsCard::kBatters; ++i) {
        const BatterLine& line = card.batters[static_cast<std::size_t>(i)];
        // The statement is prepared once and run for each row; SQLite refuses new values on a
        // statement that has been run and not reset.
        batter.reset();
        batter.bindRow(1, match).bind(2, number).bind(3, i + 1);
        batter.bind(4, Scorecard::BatterName(card, i)).bind(5, card.order[static_cast<std::size_t>(i)]);
        batter.bind(6, line.runs).bind(7, line.balls).bind(8, line.fours).bind(9, line.sixes);
        batter.bind(10, line.batted ? 1 : 0).bind(11, std::string(dismissalWord(line.how)));
        batter.bind(12, Scorecard::HowOut(line));
        if (!batter.run()) {
            return false;
        }
    }
    platform::SqliteStatement bowler(
        db.handle(),
        "INSERT INTO bowling (match_id, innings, bowler, name, squad_place, balls, runs, wickets, wides) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (int i = 0; i < InningsCard::kBowlers; ++i) {
        const BowlerLine& line = card.bowlers[static_cast<std::size_t>(i)];
        bowler.reset();
        bowler.bindRow(1, match).bind(2, number).bind(3, i + 1);
        bowler.bind(4, Scorecard::BowlerName(card, i)).bind(5, card.bowlerOf[static_cast<std::size_t>(i)]);
        bowler.bind(6, line.balls).bind(7, line.runs).bind(8, line.wickets).bind(9, line.wides);
        if (!bowler.run()) {
            return false;
        }
    }
    platform::SqliteStatement ball(
        db.handle(),
        "INSERT INTO balls (match_id, innings, seq, over, ball, bowler, striker, kind, word, runs, bearing, "
        "pitch_x, pitch_z, speed_kmh, ball_type, fielder) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    // Counts the deliveries through the whole innings, not per over, and completes the primary
    // key, so reading by seq gives them back in the order bowled.
    int sequence = 0;
    for (const BallRecord& record : card.deliveries) {
        ball.reset();
        ball.bindRow(1, match).bind(2, number).bind(3, ++sequence);
        // Over, bowler and striker are counted from 0 in the delivery and from 1 in the file, so
        // the first over is stored as 1; ball is stored as it comes.
        ball.bind(4, record.over + 1)
            .bind(5, record.ball)
            .bind(6, record.bowler + 1)
            .bind(7, record.striker + 1);
        ball.bind(8, std::string(kindWord(record.kind))).bind(9, record.word).bind(10, record.runs);
        // A bearing of 0 is a real direction, so no stroke must be NULL. SQLite keeps bound values
        // across a reset, hence the explicit bindNull here and below: without it the previous
        // delivery's value could be stored again.
        if (record.stroke) {
            ball.bind(11, static_cast<double>(record.bearing));
        } else {
            ball.bindNull(11);
        }
        if (record.pitched) {
            ball.bind(12, static_cast<double>(record.pitchX)).bind(13, static_cast<double>(record.pitchZ));
        } else {
            ball.bindNull(12).bindNull(13);
        }
        ball.bind(14, static_cast<double>(record.speedKmh)).bind(15, record.ballType);
        if (record.fielder.empty()) {
            ball.bindNull(16);
        } else {
            ball.bind(16, record.fielder);
        }
        if (!ball.run()) {
            return false;
        }
    }
    return true;
}

// Inserts the matches row first, then each innings under its id. Returns false at the first
// failure, with earlier rows still pending in the caller's transaction.
bool insertMatch(platform::SqliteDatabase& db, const MatchResult& result) {
    const ResultText text = describe(result);
    const Scorecard::Award award = Scorecard::PlayerOfTheMatch(result.winner);
    platform::SqliteStatement match(
        db.handle(),
        "INSERT INTO matches (played_at, overs, tournament, level, player_team, computer_team, toss_won, "
        "player_batted_first, winner, result, player_runs, player_wickets, player_balls, computer_runs, "
        "computer_wickets, computer_balls, eliminator, player_of_match) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)");
    // Overs come from the length of an innings in balls: 30 balls give 5. The division drops any
    // remainder.
    match.bind(1, utcNow()).bind(2, result.inningsBalls / 6).bind(3, result.tournament ? 1 : 0);
    match.bind(4, result.level).bind(5, result.playerTeam).bind(6, result.computerTeam);
    match.bind(7, Tosss::tossWon ? 1 : 0).bind(8, result.playerBattedFirst ? 1 : 0);
    match.bind(9, std::string(winnerWord(result.winner))).bind(10, text.margin);
    match.bind(11, result.player.runs).bind(12, result.player.wickets).bind(13, result.player.balls);
    match.bind(14, result.computer.runs).bind(15, result.computer.wickets).bind(16, result.computer.balls);
    match.bind(17, result.eliminator ? 1 : 0);
    // A negative team means nobody was chosen, and the column stays NULL.
    if (award.team >= 0) {
        match.bind(18, award.name);
    } else {
        match.bindNull(18);
    }
    if (!match.run()) {
        return false;
    }
    // Must be read before any card is inserted, because each of those inserts changes the
    // connection's last row id.
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db.handle());
    for (int number = Scorecard::kFirst; number <= Scorecard::kEliminatorSecond; ++number) {
        const InningsCard* card = Scorecard::card(number);
        // An innings without a card, such as the eliminator's in a match that had none, is skipped
        // and is not a failure.
        if (card && !insertCard(db, id, number + 1, *card)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The list must hold kSchemaVersion steps, as openRecord indexes it by version. A schema change
// means a new step at the end and a higher kSchemaVersion; editing an old step would not reach
// files already past it.
const std::vector<std::string>& MatchRecord::Migrations() {
    // SQLite accepts an added NOT NULL column only with a non-null default, so squad_place reads
    // -1 in rows older than that step, while player_of_match and fielder read NULL there.
    static const std::vector<std::string> steps = {
        // 0 -> 1: the matches, their innings, both cards and every ball.
        "CREATE TABLE matches ("
        " id INTEGER PRIMARY KEY,"
        " played_at TEXT NOT NULL,"  // UTC, 2027-01-04T09:30:00Z
        " overs INTEGER NOT NULL,"
        " tournament INTEGER NOT NULL,"
        " level INTEGER NOT NULL,"  // the tournament match, 1-5 group, 6 semi-final, 7 final; 0 quick
        " player_team INTEGER NOT NULL,"
        " computer_team INTEGER NOT NULL,"
        " toss_won INTEGER NOT NULL,"
        " player_batted_first INTEGER NOT NULL,"
        " winner TEXT NOT NULL CHECK (winner IN ('player', 'computer', 'tie')),"
        " result TEXT NOT NULL,"
        " player_runs INTEGER NOT NULL, player_wickets INTEGER NOT NULL, player_balls INTEGER NOT NULL,"
        " computer_runs INTEGER NOT NULL, computer_wickets INTEGER NOT NULL, computer_balls INTEGER NOT NULL,"
        " eliminator INTEGER NOT NULL);"
        "CREATE TABLE innings ("
        " match_id INTEGER NOT NULL REFERENCES matches (id),"
        " number INTEGER NOT NULL,"  // 1 and 2; 3 and 4 the eliminator's
        " player_bats INTEGER NOT NULL,"
        " batting_team INTEGER NOT NULL, bowling_team INTEGER NOT NULL,"
        " runs INTEGER NOT NULL, wickets INTEGER NOT NULL, balls INTEGER NOT NULL,"
        " wides INTEGER NOT NULL, no_balls INTEGER NOT NULL,"
        " PRIMARY KEY (match_id, number));"
        "CREATE TABLE batting ("
        " match_id INTEGER NOT NULL REFERENCES matches (id), innings INTEGER NOT NULL,"
        " position INTEGER NOT NULL, name TEXT NOT NULL,"
        " runs INTEGER NOT NULL, balls INTEGER NOT NULL, fours INTEGER NOT NULL, sixes INTEGER NOT NULL,"
        " batted INTEGER NOT NULL, how TEXT NOT NULL, out_text TEXT NOT NULL,"
        " PRIMARY KEY (match_id, innings, position));"
        "CREATE TABLE bowling ("
        " match_id INTEGER NOT NULL REFERENCES matches (id), innings INTEGER NOT NULL,"
        " bowler INTEGER NOT NULL, name TEXT NOT NULL,"
        " balls INTEGER NOT NULL, runs INTEGER NOT NULL, wickets INTEGER NOT NULL, wides INTEGER NOT NULL,"
        " PRIMARY KEY (match_id, innings, bowler));"
        "CREATE TABLE balls ("
        " match_id INTEGER NOT NULL REFERENCES matches (id), innings INTEGER NOT NULL, seq INTEGER NOT NULL,"
        " over INTEGER NOT NULL, ball INTEGER NOT NULL,"       // over from 1; ball of the over from 1
        " bowler INTEGER NOT NULL, striker INTEGER NOT NULL,"  // the card's bowler and batting position
        " kind TEXT NOT NULL, word TEXT NOT NULL, runs INTEGER NOT NULL,"
        " bearing REAL,"  // degrees, 0 straight back past the bowler, + off side; null: no stroke
        " pitch_x REAL, pitch_z REAL,"  // null: it never pitched
        " speed_kmh REAL NOT NULL, ball_type INTEGER NOT NULL,"
        " PRIMARY KEY (match_id, innings, seq));",
        // 1 -> 2: the player of the match, where a catch was taken, and each name's place
        // in its squad (a name may be changed, the place is the cricketer).
        "ALTER TABLE matches ADD COLUMN player_of_match TEXT;"
        "ALTER TABLE balls ADD COLUMN fielder TEXT;"
        "ALTER TABLE batting ADD COLUMN squad_place INTEGER NOT NULL DEFAULT -1;"
        "ALTER TABLE bowling ADD COLUMN squad_place INTEGER NOT NULL DEFAULT -1;"
        "CREATE INDEX matches_by_date ON matches (played_at);",
    };
    return steps;
}

std::string MatchRecord::Path() {
    return platform::dataFilePath(kFileName).value_or("");
}

const std::string& MatchRecord::problem() {
    return recordProblem;
}

void MatchRecord::ClearProblem() {
    recordProblem.clear();
}

// True can come with a problem text: the old file was kept aside and a new one is ready. Callers
// must look at both.
bool MatchRecord::Open(platform::SqliteDatabase& db, const std::string& path, std::string& problem) {
    problem.clear();
    const Opened opened = openRecord(db, path, problem);
    if (opened == Opened::Ready) {
        problem.clear();
        return true;
    }
    // Only a file judged unreadable is moved. One from a newer game, or one whose migration
    // failed, may be sound and stays in place.
    if (opened != Opened::NotARecord) {
        problem = "Your match records could not be opened (" + problem + ")";
        return false;
    }
    // Closed before the move, so that the connection lets go of the old file and can be opened
    // again on the new one.
    db.close();
    // Kept aside with its journal, never written over; a new record starts in its place.
    const std::string why = problem;
    const platform::MoveOutcome moved = platform::storage().moveAside(path, "unreadable");
    if (!moved.moved) {
        problem = "Your match records could not be read (" + why + ") nor kept aside (" + moved.problem + ")";
        return false;
    }
    // SQLite finds a rollback journal by the database's name. Left behind, it could be taken for
    // the new record's journal, and the file kept aside would lose the means to undo a
    // half-finished transaction.
    if (platform::fileExists(path + "-journal")) {
        // Cuts the file name off the end, so "data/records.db" gives "data/"; this needs a path
        // that ends in kFileName.
        const std::string folder = path.substr(0, path.size() - std::string(kFileName).size());
        std::rename((path + "-journal").c_str(), (folder + moved.name + "-journal").c_str());
    }
    problem = "Your match records could not be read (" + why + "); they were kept as " + moved.name;
    std::string again;
    if (openRecord(db, path, again) != Opened::Ready) {
        problem += ", and a new record could not be started (" + again + ")";
        return false;
    }
    return true;
}

bool MatchRecord::Write(const std::string& path, const MatchResult& result, std::string& problem) {
    platform::SqliteDatabase db;
    if (!Open(db, path, problem)) {
        return false;
    }
    // The whole match or nothing of it.
    if (!db.exec("BEGIN IMMEDIATE")) {
        problem =
            (problem.empty() ? "" : problem + ". ") + "This match could not be recorded (" + db.error() + ")";
        return false;
    }
    // COMMIT is tried only when every insert succeeded. The message is built before the ROLLBACK
    // for the sake of db.error(), and is added after anything Open had to tell.
    if (!insertMatch(db, result) || !db.exec("COMMIT")) {
        problem =
            (problem.empty() ? "" : problem + ". ") + "This match could not be recorded (" + db.error() + ")";
        db.exec("ROLLBACK");
        return false;
    }
    return true;
}

// Needs both main innings' cards; without them, or for a match number already taken, it returns
// false and sets no problem.
bool MatchRecord::RecordFinishedMatch(const MatchResult& result) {
    const InningsCard* first = Scorecard::card(Scorecard::kFirst);
    const InningsCard* second = Scorecard::card(Scorecard::kSecond);
    if (!first || !second || recordedMatch == Scorecard::matchNumber()) {
        return false;
    }
    // Marked before the write, so a failed write is not tried again when the result screen is
    // rebuilt.
    recordedMatch = Scorecard::matchNumber();
    const std::string path = Path();
    if (path.empty()) {
        return false;
    }
    std::string problem;
    const bool written = Write(path, result, problem);
    // A record kept aside is told even though this match went into a new one, and
    // stays told for the rest of the run.
    if (!problem.empty()) {
        recordProblem = problem;
        platform::debugLog().write("match record: " + problem);
    }
    if (written) {
        platform::web::persistStorage();
    }
    return written;
}

}  // namespace game
