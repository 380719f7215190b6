#include "menus/forwarder.h"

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
    } else {
        // A scene holding a Forwarder was loaded again; the first one carries on.
        runtime().destroy(gameObject());
    }
}

void Forwarder::onSceneLoaded(const std::string& sceneName) {
    check = sceneName == "Selectcupteam";
    const auto record = readRecord();
    if (!record) {
        return;
    }
    conti = record->contin;
    ad = sceneName == "schedule";
    if (ad && win) {
        platform::debugLog().write("sucees");
        nofw += 1;
        Save();
    }
    if (ad && loss) {
        if (isKnockoutLevel(level)) {
            disq = true;
        }
        Save();
    }
    ad = false;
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
