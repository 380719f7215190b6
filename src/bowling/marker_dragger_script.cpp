#include "bowling/marker_dragger_script.h"

#include <algorithm>

#include "bowling/ball_controller.h"
#include "platform/runtime.h"

namespace game {

void MarkerDraggerScript::onCreate() {
    // One pointer is followed: a second finger must not move the marker too.
    runtime().input().setMultiTouchEnabled(false);
    scaleDownDragBy = kScaleDownDragBy;
}

void MarkerDraggerScript::onBeginDrag(platform::Vec2 position) {
    startTouchPosition = position;
    if (marker) {
        markerStartTouchPosition = marker->transform().position();
    }
}

void MarkerDraggerScript::onDrag(platform::Vec2 position) {
    if (!marker || (BallController::instance && BallController::instance->IsBallThrown())) {
        return;
    }
    newTouchPosition = position;
    platform::Transform& place = marker->transform();
    const platform::Vec3 current = place.position();
    platform::Vec3 moved(markerStartTouchPosition.x + (newTouchPosition.x - startTouchPosition.x) * scaleDownDragBy,
                         current.y,
                         markerStartTouchPosition.z + (newTouchPosition.y - startTouchPosition.y) * scaleDownDragBy);
    moved.x = std::clamp(moved.x, -boundaryPointX, boundaryPointX);
    moved.z = std::clamp(moved.z, minBoundaryPointZ, maxBoundaryPointZ);
    place.setPosition(moved);
}

}  // namespace game
