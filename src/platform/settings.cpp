/*
 * Keeps the player's settings as text in a map sorted by key and mirrors them to one file. Lookups
 * read the map alone and turn the text into a flag or number on request, while a change goes into
 * the map first and then rewrites the whole file from it. The map belongs to the path it was
 * loaded from, and both current() and set() load again when that path is no longer the present
 * one. Trouble with the file goes to the log, and what the player should hear waits as one notice
 * until it is taken.
 */
#include "platform/settings.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "platform/key_value_text.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace platform {
namespace {

constexpr std::size_t kLongestValue = 200;
// Far more than every setting the game has; anything larger is not its settings file.
constexpr std::size_t kLargestSettingsFile = 64 * 1024;

// Spaces, '=', '#' and line breaks are all refused, so a key cannot break the line that
// serialise() builds from it.
bool validKey(std::string_view key) {
    return !key.empty() && key.size() <= 64 && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.';
    });
}

bool validValue(std::string_view value) {
    // An empty value passes, but one with spaces at either end does not. Bytes beyond ASCII fail
    // whether char is signed (they are below ' ') or unsigned (they are above 126).
    return value.size() <= kLongestValue && trimSpaces(value) == value &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c < 127 && c != '#'; });
}

// An empty string means there is no place for the file; reload() and write() then leave storage
// alone.
std::string filePath() {
    const auto path = dataFilePath(kSettingsFileName);
    return path ? *path : std::string();
}

}  // namespace

Settings& Settings::current() {
    static Settings settings;
    settings.loadIfStale();
    return settings;
}

void Settings::loadIfStale() {
    // With no path both sides are empty and equal, so values held only in memory are not cleared
    // at each access.
    if (!loaded_ || loadedFrom_ != filePath()) {
        reload();
    }
}

void Settings::reload() {
    // All of this is reset before the file is read, so the early returns below leave a valid,
    // empty set and every lookup gives its fallback.
    values_.clear();
    loaded_ = true;
    keptAsItIs_ = false;
    writeFailureTold_ = false;
    loadedFrom_ = filePath();
    if (loadedFrom_.empty()) {
        return;
    }
    FileRead file = storage().read(loadedFrom_, kLargestSettingsFile);
    switch (file.status) {
        case FileRead::Status::Missing:
            return;
        case FileRead::Status::Read:
            parse(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
            return;
        case FileRead::Status::InTheWay:
            // Not ours: writes are refused by the storage and say so.
            notice_ = "Your settings could not be read (" + file.problem + "); the usual ones are used";
            break;
        case FileRead::Status::Unreadable: {
            // Kept aside like an unreadable save, so the next change cannot overwrite it.
            const MoveOutcome moved = storage().moveAside(loadedFrom_, "unreadable");
            if (moved.moved) {
                notice_ = "Your settings could not be read (" + file.problem + "); they were kept as " +
                          moved.name + " and the usual ones are used";
            } else {
                // From here set() still changes the map, but write() returns false before it
                // reaches storage.
                keptAsItIs_ = true;
                notice_ = "Your settings could not be read (" + file.problem + ") or moved aside (" +
                          moved.problem + "); changes are kept only until the game closes";
            }
            break;
        }
    }
    debugLog().write("settings not read: " + loadedFrom_ + ": " + file.problem);
}

std::string Settings::takeNotice() {
    std::string notice = std::move(notice_);
    // A moved-from string has no promised content, so it is cleared to make the next call return
    // nothing.
    notice_.clear();
    return notice;
}

// Adds to the values already held, which is why reload() clears them first. A later line with the
// same key replaces the earlier one.
void Settings::parse(std::string_view text) {
    forEachKeyValueLine(
        text,
        [&](std::size_t line, std::string_view key, std::string_view value) {
            if (validKey(key) && validValue(value)) {
                values_.insert_or_assign(std::string(key), std::string(value));
            } else {
                debugLog().write("settings line " + std::to_string(line) + " skipped: not a setting");
            }
        },
        [](std::size_t line, std::string_view reason) {
            debugLog().write("settings line " + std::to_string(line) + " skipped: " + std::string(reason));
        });
}

std::string Settings::serialise() const {
    std::string text = "# The game's settings; written by the game.\n";
    for (const auto& [key, value] : values_) {
        text += key + " = " + value + "\n";
    }
    return text;
}

std::optional<std::string> Settings::text(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool Settings::flag(std::string_view key, bool fallback) const {
    const auto value = text(key);
    // A missing value equals neither word and falls through to the fallback. The match is exact,
    // so "On" gives the fallback too.
    if (value == "on") {
        return true;
    }
    if (value == "off") {
        return false;
    }
    return fallback;
}

int Settings::number(std::string_view key, int fallback, int lowest, int highest) const {
    const auto value = text(key);
    if (!value) {
        return fallback;
    }
    int parsed = 0;
    const char* end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, parsed);
    // The whole text must be the number: "12px" parses as 12 but stops at 'p', so it is refused. A
    // number out of range is not clamped: with limits 0 to 2 and fallback 1, "7" gives 1.
    if (error != std::errc() || stop != end || parsed < lowest || parsed > highest) {
        return fallback;
    }
    return parsed;
}

bool Settings::set(std::string_view key, std::string_view value) {
    if (!validKey(key) || !validValue(value)) {
        debugLog().write("setting refused: " + std::string(key.substr(0, 64)));
        return false;
    }
    // Must come before the insert, since a reload clears the map and would lose the new value.
    loadIfStale();
    values_.insert_or_assign(std::string(key), std::string(value));
    return write();
}

bool Settings::write() {
    if (loadedFrom_.empty() || keptAsItIs_) {
        return false;
    }
    const std::string text = serialise();
    const SaveOutcome outcome = storage().save(
        loadedFrom_,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!outcome.saved && !writeFailureTold_) {
        // Told once a run, where the change was made; the change holds for this run.
        writeFailureTold_ = true;
        notice_ =
            "Settings could not be saved (" + outcome.problem + "); the change holds until the game closes";
    }
    return outcome.saved;
}

}  // namespace platform
