/*
 * Builds the ad settings by starting from the defaults and laying the settings file's valid lines
 * over them. readAdSettings loads the bytes and applyAdSettingsText interprets them line by line;
 * a bad line is logged with its number and changes nothing, so one mistake does not lose the other
 * lines.
 */
#include "platform/ad_settings.h"

#include <algorithm>
#include <cctype>

#include "platform/key_value_text.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace platform {

AdUnitIds AdSettings::defaultAdUnitIds() {
    return AdUnitIds{"house-banner-top", "house-interstitial"};
}

namespace {

void skipped(std::size_t lineNumber, std::string_view reason) {
    debugLog().write("ad settings line " + std::to_string(lineNumber) + " skipped: " + std::string(reason));
}

}  // namespace

bool isValidAdUnitId(std::string_view id) {
    // Accepts 1 to 200 visible ASCII characters; spaces, control characters and bytes above 126
    // fail, whether char is signed or not.
    return !id.empty() && id.size() <= 200 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

void applyAdSettingsText(std::string_view text, AdSettings& settings) {
    forEachKeyValueLine(
        text,
        [&](std::size_t lineNumber, std::string_view key, std::string_view value) {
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
                    // Copied into a string because the view points into the caller's text, which
                    // readAdSettings frees on return.
                    settings.units.banner = std::string(value);
                } else {
                    settings.units.interstitial = std::string(value);
                }
            } else {
                skipped(lineNumber, "unknown key");
            }
        },
        skipped);
}

AdSettings readAdSettings() {
    AdSettings settings;
    const auto path = dataFilePath(kAdSettingsFileName);
    // A missing file is normal and stays silent; one that exists but cannot be read is logged
    // below. Both give the defaults.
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
