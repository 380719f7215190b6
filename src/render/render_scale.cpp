#include "render/render_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace render {

namespace {

// Scales are kept on the 0.05 grid, so rounding never makes a change of its own.
float onGrid(float scale) {
    return std::round(scale / RenderScaleController::kStep) * RenderScaleController::kStep;
}

// Over this share of the budget the frame rate is at risk: step down.
constexpr double kTooSlow = 0.90;
// A step down aims here, leaving room for the frames that cost more than most.
constexpr double kAim = 0.80;
// A step up is taken only if the frames would still cost at most this much.
constexpr double kRoomToGrow = 0.75;
// Browser: intervals this much over the budget mean frames are being missed...
constexpr double kMissing = 1.15;
// ...and this close to it mean every frame is made in time.
constexpr double kInTime = 1.05;
// Browser: windows in a row in time (3 s) before trying a larger picture.
constexpr int kSteadyBeforeRaise = 6;
int gridIndex(float scale) {
    return std::clamp(static_cast<int>(std::lround((scale - RenderScaleController::kLowest) /
                                                   RenderScaleController::kStep)),
                      0, 8);
}
constexpr int kLongestRaiseBlock = 120;  // a minute
// A smaller picture must save at least this share of the full one's cost...
constexpr double kMustSave = 0.10;
// ...or no smaller one is tried for up to this many windows (five minutes).
constexpr int kLongestNoGain = 600;

}  // namespace

RenderScaleController::RenderScaleController(Measure measure, double budgetSeconds)
    : measure_(measure), budget_(budgetSeconds) {}

std::optional<float> RenderScaleController::pinnedBy(std::string_view setting) {
    const std::string text(setting);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !(value >= kLowestPinned && value <= kHighest)) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

void RenderScaleController::pin(float scale) {
    scale_ = onGrid(std::clamp(scale, kLowestPinned, kHighest));
    pinned_ = true;
}

void RenderScaleController::release() {
    pinned_ = false;
    scale_ = std::clamp(scale_, kLowest, kHighest);
    filled_ = 0;
    holdWindows_ = 1;
}

void RenderScaleController::frameFinished(double seconds) {
    if (pinned_) {
        return;
    }
    window_[filled_++] = seconds;
    if (filled_ < kWindowFrames) {
        return;
    }
    filled_ = 0;
    // The median: one slow frame (a scene load, a page swap) says nothing of the rest.
    double sorted[kWindowFrames];
    std::copy(window_, window_ + kWindowFrames, sorted);
    std::nth_element(sorted, sorted + kWindowFrames / 2, sorted + kWindowFrames);
    decide(sorted[kWindowFrames / 2]);
}

void RenderScaleController::change(float to, bool raised) {
    to = onGrid(std::clamp(to, kLowest, kHighest));
    if (std::abs(to - scale_) < kStep * 0.5f) {
        return;
    }
    if (!raised) {
        // The scale left could not be kept: wait longer each time before trying it again.
        const int left = gridIndex(scale_);
        const int wait = nextBlock_[left];
        nextBlock_[left] = std::min(wait * 2, kLongestRaiseBlock);
        for (int i = left; i < kGridSteps; ++i) {
            blockedWindows_[i] = std::max(blockedWindows_[i], wait);
        }
    }
    scale_ = to;
    ++changes_;
    holdWindows_ = 2;  // a second for the change to show in the figures
    steadyWindows_ = 0;
}

bool RenderScaleController::mayTry(float scale) const {
    return blockedWindows_[gridIndex(scale)] == 0;
}

void RenderScaleController::decide(double typical) {
    for (int& blocked : blockedWindows_) {
        blocked = std::max(0, blocked - 1);
    }
    if (holdWindows_ > 0) {
        --holdWindows_;
        return;
    }
    const double share = typical / budget_;
    if (noGainWindows_ > 0) {
        --noGainWindows_;
    }
    if (measure_ == Measure::Work) {
        if (scale_ >= kHighest) {
            fullCost_ = typical;
        } else if (fullCost_ > 0 && typical > fullCost_ * (1.0 - kMustSave)) {
            // Smaller, yet no cheaper: the full picture it is, for a good while.
            noGainWindows_ = nextNoGain_;
            nextNoGain_ = std::min(nextNoGain_ * 2, kLongestNoGain);
            change(kHighest, true);
            return;
        }
        if (share > kTooSlow && scale_ > kLowest && noGainWindows_ == 0) {
            // The cost goes with the pixels, the square of the scale.
            const float wanted = scale_ * static_cast<float>(std::sqrt(kAim / share));
            const float to =
                std::clamp(std::floor(wanted / kStep) * kStep, scale_ - 2 * kStep, scale_ - kStep);
            change(to, false);
            return;
        }
        const float up = scale_ + kStep;
        if (scale_ < kHighest && mayTry(up) && share * (up / scale_) * (up / scale_) < kRoomToGrow) {
            change(up, true);
        }
        return;
    }
    // The time between frames: a frame rate held at the display's tells nothing of
    // the room left, so a step up is a trial, taken back if frames go missing.
    if (scale_ >= kHighest) {
        fullCost_ = typical;
    }
    if (share > kMissing && scale_ > kLowest && noGainWindows_ == 0) {
        change(scale_ - kStep, false);
        return;
    }
    // Single steps save too little to show between the display's refreshes, so whether
    // smaller pictures help is judged at the smallest: no faster there than at full size
    // (a software renderer's stretch to the screen costs what the pixels saved), and the
    // full picture it is, for a good while.
    if (share > kMissing && scale_ <= kLowest && fullCost_ > 0 && typical > fullCost_ * (1.0 - kMustSave)) {
        noGainWindows_ = nextNoGain_;
        nextNoGain_ = std::min(nextNoGain_ * 2, kLongestNoGain);
        change(kHighest, true);
        return;
    }
    steadyWindows_ = share <= kInTime ? steadyWindows_ + 1 : 0;
    // A scale that failed before wants a longer steady run first, as long as a
    // quarter of its wait.
    const float up = scale_ + kStep;
    const int steadyWanted = std::max(kSteadyBeforeRaise, nextBlock_[gridIndex(up)] / 4);
    if (scale_ < kHighest && mayTry(up) && steadyWindows_ >= steadyWanted) {
        change(up, true);
    }
}

}  // namespace render
