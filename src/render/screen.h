#pragma once
// Where the logical screen lands in a window or framebuffer of any size. The
// logical screen is 720 high and as wide as the target's aspect makes it, up to
// 1680 (21:9); narrower than 16:9 it is 1280 wide and as tall as the aspect makes
// it, up to 960 (4:3). So a phone's screen is filled with no bars, and the
// scenes' 1280x720 layouts always fit; only a target beyond 21:9 or 4:3 gets bars.
#include "platform/math.h"

namespace render {

constexpr float kLogicalWidth = 1280.0f;  // at 16:9, the layout's own width
constexpr float kLogicalHeight = 720.0f;
constexpr float kWidestLogicalWidth = 1680.0f;   // 21:9
constexpr float kTallestLogicalHeight = 960.0f;  // 4:3

struct ScreenArea {
    // In the target's units, origin top-left (as windows and ImGui count).
    float x = 0, y = 0, width = kLogicalWidth, height = kLogicalHeight;
    float scale = 1;  // target units per logical unit
    float logicalWidth = kLogicalWidth;
    float logicalHeight = kLogicalHeight;

    // The logical screen shaped like the target as far as it may be (see above), centred.
    static ScreenArea fill(float targetWidth, float targetHeight);
    // A logical screen of that size scaled to fit the target, centred.
    static ScreenArea fit(float targetWidth, float targetHeight, float logicalWidth = kLogicalWidth,
                          float logicalHeight = kLogicalHeight);
    // A point of the target (origin top-left, y down) in logical units (origin bottom-left, y up).
    platform::Vec2 toLogical(platform::Vec2 target) const;
    // A logical point in the target's units (origin top-left).
    platform::Vec2 toTarget(platform::Vec2 logical) const;
};

}  // namespace render
