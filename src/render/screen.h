#pragma once
// Where the logical 1280x720 screen lands in a window or framebuffer of any
// size: scaled to fit, centred, with bars on the long sides.
#include "platform/math.h"

namespace render {

constexpr float kLogicalWidth = 1280.0f;
constexpr float kLogicalHeight = 720.0f;

struct ScreenArea {
    // In the target's units, origin top-left (as windows and ImGui count).
    float x = 0, y = 0, width = kLogicalWidth, height = kLogicalHeight;
    float scale = 1;  // target units per logical unit

    static ScreenArea fit(float targetWidth, float targetHeight);
    // A point of the target (origin top-left, y down) in logical units (origin bottom-left, y up).
    platform::Vec2 toLogical(platform::Vec2 target) const;
    // A logical point in the target's units (origin top-left).
    platform::Vec2 toTarget(platform::Vec2 logical) const;
};

}  // namespace render
