#pragma once
// The ad settings of a run: whether ads are shown at all and the ad unit ids to
// ask with. The defaults live here and nowhere else; the file "ads.cfg" in the
// data directory may change them, and the command line (--no-ads, --banner-unit,
// --interstitial-unit) has the last word.
//
// The file holds "key = value" lines; '#' starts a comment. Keys:
//   ads = on | off
//   banner_unit = ID
//   interstitial_unit = ID
// An id is 1 to 200 visible ASCII characters with no spaces. A bad line or an
// unknown key is logged and skipped; the rest of the file still counts.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads.h"

namespace platform {

inline constexpr const char* kAdSettingsFileName = "ads.cfg";

struct AdSettings {
    bool enabled = true;
    AdUnitIds units = defaultAdUnitIds();

    static AdUnitIds defaultAdUnitIds();
};

// True for a usable ad unit id (see above).
bool isValidAdUnitId(std::string_view id);

// Applies the settings in `text` (the file's contents) over `settings`.
void applyAdSettingsText(std::string_view text, AdSettings& settings);

// The defaults with "ads.cfg" of the data directory applied, when there is one.
AdSettings readAdSettings();

}  // namespace platform
