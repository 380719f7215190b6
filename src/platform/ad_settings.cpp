#include "platform/ad_settings.h"

#include <algorithm>
#include <cctype>

#include "platform/log.h"
#include "platform/storage.h"

namespace platform {

AdUnitIds AdSettings::defaultAdUnitIds() {
    return AdUnitIds{"house-banner-top", "house-interstitial"};
}

namespace {

std::string_view trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void skipped(std::size_t lineNumber, std::string_view reason) {
    debugLog().write("ad settings line " + std::to_string(lineNumber) + " skipped: " + std::string(reason));
}

}  // namespace

bool isValidAdUnitId(std::string_view id) {
    return !id.empty() && id.size() <= 200 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

void applyAdSettingsText(std::string_view text, AdSettings& settings) {
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (const std::size_t comment = line.find('#'); comment != std::string_view::npos) {
            line = line.substr(0, comment);
        }
        line = trim(line);
        if (line.empty()) {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            skipped(lineNumber, "no '='");
            continue;
        }
        const std::string_view key = trim(line.substr(0, equals));
        const std::string_view value = trim(line.substr(equals + 1));
        if (key == "ads") {
            if (value == "on") {
                settings.enabled = true;
            } else if (value == "off") {
                settings.enabled = false;
            } else {
                skipped(lineNumber, "ads takes on or off");
            }
        } else if (key == "banner_unit" || key == "interstitial_unit") {
            if (!isValidAdUnitId(value)) {
                skipped(lineNumber, "not an ad unit id");
            } else if (key == "banner_unit") {
                settings.units.banner = std::string(value);
            } else {
                settings.units.interstitial = std::string(value);
            }
        } else {
            skipped(lineNumber, "unknown key");
        }
    }
}

AdSettings readAdSettings() {
    AdSettings settings;
    const auto path = dataFilePath(kAdSettingsFileName);
    if (!path || !fileExists(*path)) {
        return settings;
    }
    const auto bytes = readWholeFile(*path, 64 * 1024);
    if (!bytes) {
        debugLog().write("ad settings not read: " + *path);
        return settings;
    }
    applyAdSettingsText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                        settings);
    return settings;
}

}  // namespace platform
