/*
 * Turns the quality setting and measured frame times into High or Low. follow applies the setting;
 * frameFinished can then lower an unpinned High to Low, but never raises it. The menu helpers read
 * settings through the same pinnedBy.
 */
#include "render/quality.h"

namespace render {

// The match is exact and case-sensitive, so "High" pins nothing.
std::optional<Quality> QualityController::pinnedBy(std::string_view setting) {
    if (setting == "high") {
        return Quality::High;
    }
    if (setting == "low") {
        return Quality::Low;
    }
    return std::nullopt;
}

void QualityController::follow(const std::optional<std::string>& setting) {
    // followed_ starts empty, like an absent setting, so the flag lets the first call through.
    if (followedOnce_ && setting == followed_) {
        return;
    }
    followedOnce_ = true;
    followed_ = setting;
    const std::optional<Quality> pinned = setting ? pinnedBy(*setting) : std::nullopt;
    pinned_ = pinned.has_value();
    slowFrames_ = 0;
    // Auto again after a pin keeps what it found about this machine.
    quality_ = pinned ? *pinned : (dropped_ ? Quality::Low : Quality::High);
}

void QualityController::frameFinished(double seconds, bool smallestScale) {
    if (pinned_ || quality_ == Quality::Low) {
        return;
    }
    // With the default budget, slow means over 17.5 ms; one quicker frame, or one at a larger
    // scale, restarts the count.
    slowFrames_ = seconds > budget_ * 1.05 && smallestScale ? slowFrames_ + 1 : 0;
    if (slowFrames_ >= kSlowFramesToDrop) {
        quality_ = Quality::Low;
        dropped_ = true;
    }
}

std::string qualityWords(const std::optional<std::string>& setting) {
    const auto pinned = setting ? QualityController::pinnedBy(*setting) : std::nullopt;
    if (!pinned) {
        return "Auto";
    }
    return *pinned == Quality::High ? "High" : "Low";
}

std::string nextQualitySetting(const std::optional<std::string>& setting) {
    const auto pinned = setting ? QualityController::pinnedBy(*setting) : std::nullopt;
    if (!pinned) {
        return "high";
    }
    // "auto" pins nothing, so the next turn gives "high" again.
    return *pinned == Quality::High ? "low" : "auto";
}

}  // namespace render
