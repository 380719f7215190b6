#include "render/screen.h"

#include <algorithm>

namespace render {

ScreenArea ScreenArea::fit(float targetWidth, float targetHeight) {
    ScreenArea area;
    if (targetWidth <= 0 || targetHeight <= 0) {
        return area;
    }
    area.scale = std::min(targetWidth / kLogicalWidth, targetHeight / kLogicalHeight);
    area.width = kLogicalWidth * area.scale;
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
