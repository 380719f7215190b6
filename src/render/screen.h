#pragma once
// Where the logical screen lands in a window or framebuffer of any size. The
// logical screen is 720 high and as wide as the target's aspect makes it, from
// 960 (4:3) to 1680 (21:9), so a phone's screen is filled with no bars; only a
// target narrower or wider than that gets bars on the long sides.
#include "platform/math.h"

namespace render {

constexpr float kLogicalWidth = 1280.0f;  // at 16:9, the layout's own width
constexpr float kLogicalHeight = 720.0f;
constexpr float kNarrowestLogicalWidth = 960.0f;   // 4:3
constexpr float kWidestLogicalWidth = 1680.0f;     // 21:9

struct ScreenArea {
    // In the target's units, origin top-left (as windows and ImGui count).
    float x = 0, y = 0, width = kLogicalWidth, height = kLogicalHeight;
    float scale = 1;  // target units per logical unit
    float logicalWidth = kLogicalWidth;

    // The logical screen as wide as the target allows (see above), centred.
    static ScreenArea fill(float targetWidth, float targetHeight);
    // The logical screen of `logicalWidth` scaled to fit the target, centred.
    static ScreenArea fit(float targetWidth, float targetHeight, float logicalWidth = kLogicalWidth);
    // A point of the target (origin top-left, y down) in logical units (origin bottom-left, y up).
    platform::Vec2 toLogical(platform::Vec2 target) const;
    // A logical point in the target's units (origin top-left).
    platform::Vec2 toTarget(platform::Vec2 logical) const;
};

}  // namespace render
