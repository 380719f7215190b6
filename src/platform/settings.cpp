/*
 * Keeps checked key and value strings in a sorted map that mirrors one text file in the data
 * directory. Typed lookups go through text() and end at the caller's fallback. set() checks the
 * pair, reloads if the file's path has changed, updates the map and rewrites the whole file.
 * parse() applies the same checks, so a refused setting cannot enter by either route.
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

bool validKey(std::string_view key) {
    return !key.empty() && key.size() <= 64 && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

// A line break is refused with the other control characters, so one value stays on one line, and
// bytes above 126 fail whether char is signed or not.
bool validValue(std::string_view value) {
    return value.size() <= kLongestValue && trimSpaces(value) == value &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c < 127 && c != '#'; });
}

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
    if (!loaded_ || loadedFrom_ != filePath()) {
        reload();
    }
}

void Settings::reload() {
    values_.clear();
    // Marked before the file is looked at, so a missing or unreadable one is not tried again on
    // each call while the path stays the same.
    loaded_ = true;
    loadedFrom_ = filePath();
    if (loadedFrom_.empty() || !fileExists(loadedFrom_)) {
        return;
    }
    const auto bytes = readWholeFile(loadedFrom_, 64 * 1024);
    if (!bytes) {
        debugLog().write("settings not read: " + loadedFrom_);
        return;
    }
    parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void Settings::parse(std::string_view text) {
    forEachKeyValueLine(
        text,
        [&](std::size_t line, std::string_view key, std::string_view value) {
            if (validKey(key) && validValue(value)) {
                // A repeated key takes the later line's value. Nothing is cleared here; reload()
                // empties the map first.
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
    // The number must fill the whole value: with limits 0 and 2, "2" gives 2, while "3", "2x" and
    // a number too large for int give the fallback.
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
    // write() puts out the whole map, so the file's other keys must be in it first. Without this,
    // a set() on a fresh object would leave one key in the file.
    loadIfStale();
    values_.insert_or_assign(std::string(key), std::string(value));
    return write();
}

bool Settings::write() const {
    if (loadedFrom_.empty()) {
        return false;
    }
    const std::string text = serialise();
    return saveFileAtomically(loadedFrom_,
                              std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace platform
