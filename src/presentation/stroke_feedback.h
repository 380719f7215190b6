#pragma once
// Tells the player how each swipe went, the moment the bat comes down: the
// grade of a stroke that connects ("Perfect", "Good", "Early", "Late", "Edged"),
// or for a swing that finds nothing, when it came ("Too early", "Too late") or "Missed".
#include <optional>
#include <string>

#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class ReplayDirector;

class StrokeFeedback : public platform::Behaviour {
  public:
    static platform::InstanceSlot<StrokeFeedback> instance;

    // How long a grade stays up, in seconds of game time.
    static constexpr float kShowSeconds = 1.3f;

    platform::Label* label = nullptr;  // the grade's text, hidden between swipes
    // The dismissal banner: while it shows, the grade moves up to `overBannerY` (layout units from
    // the bottom), so the cause reads above the dismissal and neither covers the other.
    platform::GameObject* banner = nullptr;
    float overBannerY = 0;
    // A replay shows another moment, so the grade goes when one starts.
    const ReplayDirector* replays = nullptr;

    // The player began a swipe: a grade from before it belongs to no stroke.
    void SwipeBegan();
    // The ball entered a timing zone while a swipe was being graded.
    void Graded(const std::string& zoneTag);
    // The stroke that connected was judged: its grade's word ("Perfect", "Good",
    // "Early", "Late", "Edged") is what the player is told, whatever zone graded the swipe.
    void Judged(const std::string& word);
    // The bat swung; `connected` when the stroke was made, else `missed` is shown
    // ("Too early", "Too late", or "Missed" for a ball in reach that the bat did not find).
    void Swung(bool connected, const std::string& missed = "Missed");
    // The next delivery: nothing of the last one is shown.
    void Clear();

    // What is shown now ("" when nothing is).
    const std::string& shownText() const { return shown_; }
    // The word a zone's grade reads as.
    static std::string gradeWord(const std::string& zoneTag);

    void onCreate() override;
    void onFrame() override;

  private:
    void showText(const std::string& text, platform::Color color);

    std::string pendingGrade_;
    std::string judged_;
    bool swung_ = false;
    bool connected_ = false;
    bool decided_ = false;
    std::string shown_;
    float shownFor_ = 0;
    std::optional<float> restingY_;  // the grade's own place, taken on the first frame
};

}  // namespace game
