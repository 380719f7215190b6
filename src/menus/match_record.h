#pragma once
// The record of every finished match: one SQLite file, "records.db", in the data
// folder beside the tournament's player.dat (which it never touches). A match goes
// in as one transaction when it ends (its date, sides, format, toss, result, both
// cards and every ball), so a match in progress is never in it, and a program
// killed at any moment leaves the file whole, with every match finished before.
// The file carries its schema's version and is brought up to date step by step.
// A file that cannot be opened as a record is kept aside under a new name and told.
#include <string>
#include <vector>

#include "match/match_result.h"

namespace platform {
class SqliteDatabase;
}

namespace game {

class MatchRecord {
  public:
    static constexpr int kSchemaVersion = 2;
    static constexpr const char* kFileName = "records.db";

    // The steps between versions: step v takes a file at version v to v + 1 (0 is an empty file).
    static const std::vector<std::string>& Migrations();

    // The match just finished, from the scorecard and its result, written once: a result
    // screen built again for the same match writes nothing. True when it went in.
    static bool RecordFinishedMatch(const MatchResult& result);

    // Writes the finished match of the scorecard to the record file at `path`, creating or
    // bringing it up to date first. On failure `problem` says why, in plain words.
    static bool Write(const std::string& path, const MatchResult& result, std::string& problem);

    // Opens the record at `path`, creating it or bringing it up to date; a file that is no
    // record is kept aside (with its journal) and a new one started. `problem` says what
    // happened, in plain words, when anything did; false when there is no record to use.
    static bool Open(platform::SqliteDatabase& db, const std::string& path, std::string& problem);

    // What went wrong with the record, for the screens ("Your match records could not be
    // read (...); they were kept as records.db.unreadable-2027-01-04"); empty while all is well.
    static const std::string& problem();
    static void ClearProblem();

    // The record's path in the data folder, or empty when there is none.
    static std::string Path();
};

}  // namespace game
