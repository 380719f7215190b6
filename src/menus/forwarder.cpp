#include "menus/forwarder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/storage.h"
#include "match/transfervalue.h"

namespace game {

platform::InstanceSlot<Forwarder> Forwarder::instance;

namespace {

constexpr const char* kSaveFileName = "player.dat";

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
    if (win) {
        platform::debugLog().write("sucees");
        nofw = std::min(nofw + 1, kMatches);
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

void Forwarder::AbandonMatch() {
    if (!Cup) {
        return;
    }
    win = false;
    loss = true;
    resultToCount = true;
    CountResult();
}

void Forwarder::Save() {
    writeRecord({level, nofw, true, team, disq, ov});
}

void Forwarder::SaveTeam() {
    writeRecord({0, 0, true, team, false, 0});
}

void Forwarder::Newgame() {
    nofw = 0;
    level = 0;
    disq = false;
    conti = true;
    // A result left over from the last tournament belongs to it, not to this one.
    win = false;
    loss = false;
    resultToCount = false;
    writeRecord({0, 0, true, 0, false, ov});
}

void Forwarder::load() {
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
    platform::debugLog().write(std::to_string(ov));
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
    if (!path || !platform::fileExists(*path)) {
        return std::nullopt;
    }
    const auto bytes = platform::readWholeFile(*path);
    if (!bytes) {
        return std::nullopt;
    }
    std::string whyRejected;
    auto record = platform::readPlayerRecord(*bytes, &whyRejected);
    if (!record) {
        platform::debugLog().write("save file ignored, " + whyRejected + ": " + *path);
        return record;
    }
    return withinRange(*record);
}

platform::PlayerRecord Forwarder::withinRange(platform::PlayerRecord record) {
    record.level = std::clamp(record.level, 0, kMatches);
    record.nofw = std::clamp(record.nofw, 0, kMatches);
    if (record.teem < 0 || record.teem > 5) {
        record.teem = 0;
    }
    // Anything but an innings length the menus offer reads as "not chosen yet".
    if (record.ov != 2 && record.ov != 5 && record.ov != 10) {
        record.ov = 0;
    }
    return record;
}

void Forwarder::writeRecord(const platform::PlayerRecord& record) {
    const auto path = platform::dataFilePath(kSaveFileName);
    if (!path) {
        platform::debugLog().write("no data directory, progress not saved");
        return;
    }
    const std::vector<uint8_t> bytes = platform::writePlayerRecord(record);
    platform::saveFileAtomically(*path, bytes);
}

}  // namespace game
