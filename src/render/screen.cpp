#include "render/screen.h"

#include <algorithm>

namespace render {

ScreenArea ScreenArea::fill(float targetWidth, float targetHeight) {
    if (targetWidth <= 0 || targetHeight <= 0) {
        return ScreenArea{};
    }
    const float width =
        std::clamp(kLogicalHeight * targetWidth / targetHeight, kNarrowestLogicalWidth, kWidestLogicalWidth);
    return fit(targetWidth, targetHeight, width);
}

ScreenArea ScreenArea::fit(float targetWidth, float targetHeight, float logicalWidth) {
    ScreenArea area;
    if (targetWidth <= 0 || targetHeight <= 0 || logicalWidth <= 0) {
        return area;
    }
    area.logicalWidth = logicalWidth;
    area.scale = std::min(targetWidth / logicalWidth, targetHeight / kLogicalHeight);
    area.width = logicalWidth * area.scale;
    area.height = kLogicalHeight * area.scale;
    area.x = (targetWidth - area.width) * 0.5f;
    area.y = (targetHeight - area.height) * 0.5f;
    return area;
}

platform::Vec2 ScreenArea::toLogical(platform::Vec2 target) const {
    return platform::Vec2((target.x - x) / scale, kLogicalHeight - (target.y - y) / scale);
}

platform::Vec2 ScreenArea::toTarget(platform::Vec2 logical) const {
    return platform::Vec2(x + logical.x * scale, y + (kLogicalHeight - logical.y) * scale);
}

}  // namespace render
