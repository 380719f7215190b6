#include "menus/forwarder.h"

#include <algorithm>
#include <cerrno>
#include <span>
#include <string>
#include <vector>

#include "match/transfervalue.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/storage.h"

namespace game {

platform::InstanceSlot<Forwarder> Forwarder::instance;

namespace {

constexpr const char* kSaveFileName = "player.dat";
// The tournament's match-by-match results, beside the record (whose format is fixed).
constexpr const char* kResultsFileName = "player.results";

// What is in the save file's place: a record, nothing, something that is not a file,
// or a file that is not a record the game can read (with why, in the player's words).
struct SaveFile {
    platform::FileRead::Status status = platform::FileRead::Status::Missing;
    std::optional<platform::PlayerRecord> record;
    std::string problem;
};

SaveFile inspect(const std::string& path) {
    platform::FileRead file = platform::storage().read(path, platform::kMaximumDataFileBytes);
    SaveFile found{file.status, std::nullopt, file.problem};
    if (file.status != platform::FileRead::Status::Read) {
        return found;
    }
    std::string whyRejected;
    found.record = platform::readPlayerRecord(file.bytes, &whyRejected);
    if (!found.record) {
        platform::debugLog().write("save file unreadable, " + whyRejected + ": " + path);
        const bool cutShort = whyRejected.rfind("truncated", 0) == 0 || whyRejected == "no message end";
        found.status = platform::FileRead::Status::Unreadable;
        found.problem = file.bytes.empty() ? "the file is empty"
                        : cutShort         ? "the file ends too soon"
                                           : "it is not a saved tournament of this game";
    }
    return found;
}

// The semi-final and the final: a loss there ends the tournament.
bool isKnockoutLevel(int level) {
    return level == 6 || level == 7;
}

}  // namespace

void Forwarder::onCreate() {
    if (!instance) {
        runtime().keepAcrossLoads(gameObject());
        instance = this;
        // Saves cut short by a killed game leave their temporary files behind.
        if (const auto path = platform::dataFilePath(kSaveFileName)) {
            platform::removeStaleTemporaries(*path);
        }
    } else {
        // A scene holding a Forwarder was loaded again; the first one carries on.
        runtime().destroy(gameObject());
    }
}

void Forwarder::onSceneLoaded(const std::string& sceneName) {
    check = sceneName == "Selectcupteam";
    const auto record = readRecord();
    if (record) {
        conti = record->contin;
    }
    // A result is counted even when the file is gone or could not be written: the
    // tournament goes on in memory, and the save in CountResult tries again.
    ad = sceneName == "schedule";
    if (ad) {
        CountResult();
    }
    ad = false;
}

void Forwarder::CountResult() {
    // Only a tournament match sets the pending flag, and counting clears it, so a
    // quick match's result or a second visit of the schedule counts nothing.
    if (!resultToCount) {
        return;
    }
    resultToCount = false;
    resultCounted = true;
    if (win) {
        platform::debugLog().write("sucees", "tournament: a win counted");
        nofw = std::min(nofw + 1, kMatches);
    }
    if (level >= 1 && level <= kMatches) {
        results.resize(static_cast<std::size_t>(level - 1), '?');
        results += win ? 'W' : 'L';
    }
    if (loss && isKnockoutLevel(level)) {
        disq = true;
    }
    // Fewer than three group wins: out before the semi-final, and that stays so.
    if (level == 5 && nofw <= 2) {
        disq = true;
    }
    Save();
}

std::optional<std::string> Forwarder::keepSavedAside(std::string& problem) {
    const auto path = platform::dataFilePath(kSaveFileName);
    if (!path) {
        problem = "the game has no data folder";
        return std::nullopt;
    }
    const platform::MoveOutcome moved = platform::storage().moveAside(*path, "replaced");
    if (!moved.moved) {
        problem = moved.problem;
        return std::nullopt;
    }
    conti = false;
    return moved.name;
}

void Forwarder::MatchDecided(bool won) {
    if (!Cup || resultCounted) {
        return;
    }
    win = won;
    loss = !won;
    resultToCount = true;
    CountResult();
}

void Forwarder::MatchStarted() {
    resultCounted = false;
    resultToCount = false;
}

void Forwarder::AbandonMatch() {
    MatchDecided(false);
}

void Forwarder::Save() {
    // The results first: a game killed between the two writes leaves results one match ahead
    // of the record, which the next load sees and cuts back.
    saveResults();
    writeRecord({level, nofw, true, team, disq, ov});
}

void Forwarder::saveResults() {
    const auto path = platform::dataFilePath(kResultsFileName);
    if (!path) {
        return;
    }
    const std::string text = results + "\n";
    // Only the marks on the schedule hang on it: a failure is logged, and the record's own save says what
    // matters.
    platform::storage().save(
        *path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Forwarder::resultsFor(const platform::PlayerRecord& record) {
    const std::size_t played = static_cast<std::size_t>(record.level);
    std::string kept;
    if (const auto path = platform::dataFilePath(kResultsFileName)) {
        if (const auto bytes = platform::readWholeFile(*path, 64)) {
            kept.assign(bytes->begin(), bytes->end());
            while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r')) {
                kept.pop_back();
            }
        }
    }
    if (kept.size() >= played && kept.find_first_not_of("WL?") == std::string::npos) {
        kept.resize(played);
        if (std::count(kept.begin(), kept.end(), 'W') == record.nofw) {
            return kept;
        }
    }
    if (record.nofw == record.level) {
        return std::string(played, 'W');
    }
    if (record.nofw == 0) {
        return std::string(played, 'L');
    }
    return std::string(played, '?');
}

void Forwarder::SaveTeam() {
    writeRecord({0, 0, true, team, false, 0});
}

void Forwarder::Newgame() {
    StartTournament(0, ov);
}

void Forwarder::StartTournament(int chosenTeam, int chosenOvers) {
    nofw = 0;
    level = 0;
    disq = false;
    conti = true;
    team = chosenTeam;
    ov = chosenOvers;
    // A result left over from the last tournament belongs to it, not to this one.
    win = false;
    loss = false;
    resultToCount = false;
    resultCounted = false;
    // The old results no longer agree with a record of no matches: nothing to write for them.
    results.clear();
    if (writeRecord({0, 0, true, team, false, ov})) {
        // The old file's notice has done its work once a new tournament is on disk.
        readProblem.clear();
        readProblemInTheWay = false;
    }
}

void Forwarder::load() {
    // After a save that failed, the progress in memory is newer than the file: it is saved
    // again rather than replaced by the older file; if that fails too, it stays as it is.
    if (!saveProblem.empty() && !writeRecord({level, nofw, true, team, disq, ov})) {
        Transfervalue::overss = ov;
        return;
    }
    const auto record = readRecord();
    if (!record) {
        return;
    }
    level = record->level;
    team = record->teem;
    ov = record->ov;
    // A continued tournament keeps its wins and its knock-out.
    nofw = record->nofw;
    disq = record->disq;
    results = resultsFor(*record);
    platform::debugLog().write(std::to_string(ov),
                               "tournament continued at " + std::to_string(ov) + " overs a side");
    Transfervalue::overss = ov;
}

void Forwarder::Idload() {
    const auto record = readRecord();
    if (!record) {
        return;
    }
    conti = record->contin;
}

std::optional<platform::PlayerRecord> Forwarder::readRecord() {
    const auto path = platform::dataFilePath(kSaveFileName);
    if (!path) {
        return std::nullopt;
    }
    SaveFile file = inspect(*path);
    // Whatever was in the file's way has gone.
    if (readProblemInTheWay && file.status != platform::FileRead::Status::InTheWay) {
        readProblem.clear();
        readProblemInTheWay = false;
    }
    switch (file.status) {
        case platform::FileRead::Status::Missing:
            return std::nullopt;
        case platform::FileRead::Status::InTheWay:
            // Not the player's save, and not ours to move: saves will fail and say why.
            readProblem = "Your saved tournament could not be read (" + file.problem + ")";
            readProblemInTheWay = true;
            return std::nullopt;
        case platform::FileRead::Status::Unreadable:
            keepUnreadable(*path, file.problem);
            return std::nullopt;
        case platform::FileRead::Status::Read:
            break;
    }
    return withinRange(*file.record);
}

bool Forwarder::keepUnreadable(const std::string& path, const std::string& why) {
    const platform::MoveOutcome moved = platform::storage().moveAside(path, "unreadable");
    if (moved.moved) {
        readProblem = "Your saved tournament could not be read (" + why + "); it was kept as " + moved.name;
        readProblemInTheWay = false;
        return true;
    }
    readProblem = "Your saved tournament could not be read (" + why + ") and could not be moved aside (" +
                  moved.problem + "); it is left as it is";
    readProblemInTheWay = false;
    return false;
}

platform::PlayerRecord Forwarder::withinRange(platform::PlayerRecord record) {
    record.level = std::clamp(record.level, 0, kMatches);
    // Kept consistent with each other: no more wins than matches played, and out only where
    // the schedule can put a player out (after the group or in a knock-out).
    record.nofw = std::clamp(record.nofw, 0, record.level);
    if (record.level < 5) {
        record.disq = false;
    }
    if (record.teem < 0 || record.teem > 5) {
        record.teem = 0;
    }
    // Anything but an innings length the menus offer reads as "not chosen yet".
    if (record.ov != 2 && record.ov != 5 && record.ov != 10) {
        record.ov = 0;
    }
    return record;
}

bool Forwarder::writeRecord(const platform::PlayerRecord& record) {
    const auto path = platform::dataFilePath(kSaveFileName);
    if (!path) {
        platform::debugLog().write("no data directory, progress not saved");
        failedToSave("the game has no data folder", "the game's data folder");
        return false;
    }
    // An unreadable file is never replaced: it goes aside first, or the save does not happen.
    const SaveFile before = inspect(*path);
    if (before.status == platform::FileRead::Status::Unreadable && !keepUnreadable(*path, before.problem)) {
        const std::size_t slash = path->rfind('/');
        failedToSave("the unreadable " + std::string(kSaveFileName) + " could not be moved aside",
                     slash == std::string::npos ? "." : path->substr(0, slash));
        return false;
    }
    const std::vector<uint8_t> bytes = platform::writePlayerRecord(record);
    const platform::SaveOutcome outcome = platform::storage().save(*path, bytes);
    if (!outcome.saved) {
        if (outcome.error == EFBIG) {
            // The system's limit on file sizes, not the folder: nothing to check there.
            failedToSave(outcome.problem, "");
        } else if (outcome.error == EEXIST) {
            // Not a matter of the folder being writable: something else has the file's name.
            failedToSave(outcome.problem + " in " + outcome.folder + ", and was left as it is", "");
        } else {
            failedToSave(outcome.problem, outcome.folder);
        }
        return false;
    }
    saveProblem.clear();
    return true;
}

void Forwarder::failedToSave(const std::string& problem, const std::string& folder) {
    saveProblem = "Progress could not be saved: " + problem + "." +
                  (folder.empty() ? std::string() : " Check that " + folder + " can be written.");
    lastSaveProblem = saveProblem;
    ++failedSaves;
    // What is in the way is said once, by the save's notice.
    if (readProblemInTheWay) {
        readProblem.clear();
        readProblemInTheWay = false;
    }
    platform::debugLog().write(saveProblem);
}

}  // namespace game
