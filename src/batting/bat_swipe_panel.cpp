#include "batting/bat_swipe_panel.h"

#include <cmath>

#include "batsmen/batsmanmove.h"
#include "batting/bat_controller.h"
#include "batting/controller_script.h"
#include "platform/runtime.h"
#include "presentation/stroke_feedback.h"

namespace game {

platform::InstanceSlot<BatSwipePanel> BatSwipePanel::instance;

void BatSwipePanel::onCreate() {
    instance = this;
    // One pointer is followed: a second finger must not start another stroke.
    runtime().input().setMultiTouchEnabled(false);
}

void BatSwipePanel::onBeginDrag(platform::Vec2 position) {
    if (ControllerScript::instance) {
        ControllerScript::instance->touched = true;
    }
    if (StrokeFeedback::instance) {
        StrokeFeedback::instance->SwipeBegan();
    }
    startTouchPosition = position;
}

void BatSwipePanel::onDrag(platform::Vec2 position) {
    newTouchPosition = position;
    BatController* bat = BatController::instance.get();
    if (!bat || bat->isBatSwinged) {
        return;
    }
    if (glm::length(newTouchPosition - startTouchPosition) < minDrag) {
        return;
    }
    bat->isBatSwinged = true;
    const platform::Vec2 drag = newTouchPosition - startTouchPosition;
    // Never wrapped: a drag to the left gives -270, not 90.
    const float dragAngle = -(90.0f + std::atan2(drag.y, drag.x) * platform::kDegreesPerRadian);
    if (Batsmanmove::instance) {
        Batsmanmove::instance->Batanim(dragAngle);
    }
    bat->HitTheBall(dragAngle);
    if (StrokeFeedback::instance) {
        const bool connected = ControllerScript::instance && ControllerScript::instance->toed;
        // A swing that found nothing says which way it was out: the ball not yet in
        // reach, or already past the bat.
        const float ballZ = bat->ball ? bat->ball->transform().position().z : 0.0f;
        const char* missed = ballZ < bat->batsmanReachLimitMin   ? "Too early"
                             : ballZ > bat->batsmanReachLimitMax ? "Too late"
                                                                 : "Missed";
        StrokeFeedback::instance->Swung(connected, missed);
    }
}

}  // namespace game
