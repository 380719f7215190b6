/*
 * Turns a drag into a marker position on the pitch. The drag's start stores the finger and marker
 * positions, each move works out the marker afresh from those two, and the end clears the held
 * flag. The frame update shows the pointer and length zones from that flag and the ball's release.
 */
#include "bowling/marker_dragger_script.h"

#include <algorithm>

#include "bowling/ball_controller.h"
#include "platform/runtime.h"

namespace game {

namespace {

bool ballReleased() {
    return BallController::instance && BallController::instance->IsBallThrown();
}

}  // namespace

void MarkerDraggerScript::onCreate() {
    // One pointer is followed: a second finger must not move the marker too.
    runtime().input().setMultiTouchEnabled(false);
    scaleDownDragBy = kScaleDownDragBy;
    scaleDownLengthDragBy = kScaleDownLengthDragBy;
}

void MarkerDraggerScript::onFrame() {
    const bool released = ballReleased();
    if (pointer && pointer->activeSelf() == released) {
        pointer->setActive(!released);
    }
    const bool zonesShown = dragging_ && !released;
    if (lengthZones && lengthZones->activeSelf() != zonesShown) {
        lengthZones->setActive(zonesShown);
    }
}

void MarkerDraggerScript::onBeginDrag(platform::Vec2 position) {
    startTouchPosition = position;
    dragging_ = true;
    if (marker) {
        markerStartTouchPosition = marker->transform().position();
    }
}

void MarkerDraggerScript::onDrag(platform::Vec2 position) {
    if (!marker || ballReleased()) {
        return;
    }
    newTouchPosition = position;
    platform::Transform& place = marker->transform();
    const platform::Vec3 current = place.position();
    // Screen y drives z. Measured from the drag's start, 277 units to the right give 277 * 2/277 =
    // 2 in x.
    platform::Vec3 moved(
        markerStartTouchPosition.x + (newTouchPosition.x - startTouchPosition.x) * scaleDownDragBy, current.y,
        markerStartTouchPosition.z + (newTouchPosition.y - startTouchPosition.y) * scaleDownLengthDragBy);
    // `std::clamp` needs ordered bounds, so `boundaryPointX` must not be negative. A finger that
    // overshoots an edge must come back by the excess before the marker moves again.
    moved.x = std::clamp(moved.x, -boundaryPointX, boundaryPointX);
    moved.z = std::clamp(moved.z, minBoundaryPointZ, maxBoundaryPointZ);
    place.setPosition(moved);
}

void MarkerDraggerScript::onEndDrag(platform::Vec2 /*position*/) {
    dragging_ = false;
}

}  // namespace game
