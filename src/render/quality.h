#pragma once
// The picture's quality: High draws the sun's real-time shadows, Low the soft
// round shadows under each figure and the ball (cheaper by the shadow map and its
// look-ups). The player's setting pins one; "auto" starts at High and drops to
// Low for the rest of the run once the frames stay over their time with the 3D
// view already at its smallest, so a weak phone keeps its frame rate. Drawing
// only: a match plays the same at either.
#include <optional>
#include <string>
#include <string_view>

namespace render {

enum class Quality { High, Low };

// The setting's key: "auto" (or nothing, or a value it cannot read), "high" or "low".
inline constexpr const char* kQualitySetting = "quality";

class QualityController {
  public:
    // Frames over their time in a row, at the smallest 3D view, before auto drops to Low: 2 s at 60 a second.
    static constexpr int kSlowFramesToDrop = 120;

    explicit QualityController(double budgetSeconds = 1.0 / 60.0) : budget_(budgetSeconds) {}

    // The quality a setting's value pins; nothing for "auto" and anything unreadable.
    static std::optional<Quality> pinnedBy(std::string_view setting);
    // Follows the setting's value as it now is (a change in the menu applies at once).
    void follow(const std::optional<std::string>& setting);
    Quality quality() const { return quality_; }
    bool pinned() const { return pinned_; }
    // One frame's cost, and whether the 3D view was at its smallest scale.
    void frameFinished(double seconds, bool smallestScale);

  private:
    double budget_;
    Quality quality_ = Quality::High;
    bool pinned_ = false;
    bool dropped_ = false;  // auto fell to Low this run
    int slowFrames_ = 0;
    std::optional<std::string> followed_;
    bool followedOnce_ = false;
};

// The words a menu shows for a setting's value: "Auto", "High", "Low".
std::string qualityWords(const std::optional<std::string>& setting);
// The value after `setting` in the menu's turn: auto, high, low, auto...
std::string nextQualitySetting(const std::optional<std::string>& setting);

}  // namespace render
