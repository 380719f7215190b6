#pragma once
// How large the 3D view is drawn before it is stretched to the screen: a fraction
// of the screen's pixels from 1.0 down to 0.6, chosen by how long frames take. A
// software rasteriser (and a phone's GPU) pays per pixel, so fewer pixels buy the
// frame rate back; the HUD and its text are always drawn at the full size.
//
// The controller is slow on purpose: it looks at half-second windows, steps by
// 0.05, waits after each change to see its effect, and a scale it had to leave is
// tried again only after a wait that doubles each time (up to a minute), so the
// picture never pumps between two sizes. Where a smaller picture turns out to cost
// no less (the stretch to the screen costs a software renderer about what the
// pixels saved did), it goes back to full size and stays there for minutes.
#include <optional>
#include <string_view>

namespace render {

// The setting's key: "auto" (or nothing) lets the frame time choose; a number pins it.
inline constexpr const char* kRenderScaleSetting = "render_scale";

class RenderScaleController {
  public:
    static constexpr float kLowest = 0.6f;
    static constexpr float kHighest = 1.0f;
    static constexpr float kStep = 0.05f;
    // Below this a pinned scale gets too blurred to play.
    static constexpr float kLowestPinned = 0.5f;

    enum class Measure {
        // The time spent making each frame (the desktop: the loop waits out the rest itself).
        Work,
        // The time between frames (the browser: the display paces the loop, and the
        // drawing is done out of sight of the program's clock).
        Interval,
    };

    explicit RenderScaleController(Measure measure = Measure::Work, double budgetSeconds = 1.0 / 60.0);

    // The scale a setting's value pins: a number from kLowestPinned to 1; nothing for
    // "auto" or a value that cannot be read (which then chooses by the frame time too).
    static std::optional<float> pinnedBy(std::string_view setting);

    // Fixes the scale (clamped to kLowestPinned..1); the controller then never changes it.
    void pin(float scale);
    // Lets the frame times choose again, starting from the scale in use.
    void release();
    bool pinned() const { return pinned_; }
    float scale() const { return scale_; }
    // One frame's cost in seconds, by the measure given at construction.
    void frameFinished(double seconds);
    int changes() const { return changes_; }
    // Smaller pictures were found to cost no less than the full one: none is tried for now.
    bool smallerGivenUp() const { return noGainWindows_ > 0; }

  private:
    void decide(double typical);
    void change(float to, bool raised);

    Measure measure_;
    double budget_;
    float scale_ = kHighest;
    bool pinned_ = false;
    static constexpr int kWindowFrames = 30;
    double window_[kWindowFrames] = {};
    int filled_ = 0;
    int holdWindows_ = 0;  // windows to wait before the next decision
    // A scale that could not be kept (and every one above it) is not tried again
    // for a while, longer each time: windows left, and the next wait, per grid step.
    static constexpr int kGridSteps = 9;  // 0.6, 0.65 ... 1.0
    int blockedWindows_[kGridSteps] = {};
    int nextBlock_[kGridSteps] = {10, 10, 10, 10, 10, 10, 10, 10, 10};  // 5 s the first time
    bool mayTry(float scale) const;
    int steadyWindows_ = 0;  // browser: windows in a row at the full frame rate
    double fullCost_ = 0;    // the typical frame at scale 1, when last seen
    int noGainWindows_ = 0;  // windows left in which no smaller scale is tried
    int nextNoGain_ = 120;   // a minute the first time, then longer
    int changes_ = 0;
};

}  // namespace render
