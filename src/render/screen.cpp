/*
 * Picks a logical size from the target's aspect, fits it centred at one uniform scale, and
 * converts points both ways with the resulting offset and scale.
 */
#include "render/screen.h"

#include <algorithm>

namespace render {

ScreenArea ScreenArea::fill(float targetWidth, float targetHeight) {
    if (targetWidth <= 0 || targetHeight <= 0) {
        return ScreenArea{};
    }
    const float aspect = targetWidth / targetHeight;
    // A 2400x1080 target has aspect 2.22, giving 1600x720 logical at scale 1.5 and no bars.
    if (aspect >= kLogicalWidth / kLogicalHeight) {
        return fit(targetWidth, targetHeight, std::min(kLogicalHeight * aspect, kWidestLogicalWidth),
                   kLogicalHeight);
    }
    // At 1280x1024 the height 1024 is capped to 960, leaving 32-unit bars above and below.
    return fit(targetWidth, targetHeight, kLogicalWidth,
               std::min(kLogicalWidth / aspect, kTallestLogicalHeight));
}

ScreenArea ScreenArea::fit(float targetWidth, float targetHeight, float logicalWidth, float logicalHeight) {
    ScreenArea area;
    // The default area keeps scale 1, so toLogical never divides by zero on it.
    if (targetWidth <= 0 || targetHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) {
        return area;
    }
    area.logicalWidth = logicalWidth;
    area.logicalHeight = logicalHeight;
    area.scale = std::min(targetWidth / logicalWidth, targetHeight / logicalHeight);
    area.width = logicalWidth * area.scale;
    area.height = logicalHeight * area.scale;
    area.x = (targetWidth - area.width) * 0.5f;
    area.y = (targetHeight - area.height) * 0.5f;
    return area;
}

platform::Vec2 ScreenArea::toLogical(platform::Vec2 target) const {
    // Points in the bars are not clamped; they land outside the logical screen.
    return platform::Vec2((target.x - x) / scale, logicalHeight - (target.y - y) / scale);
}

platform::Vec2 ScreenArea::toTarget(platform::Vec2 logical) const {
    return platform::Vec2(x + logical.x * scale, y + (logicalHeight - logical.y) * scale);
}

}  // namespace render
