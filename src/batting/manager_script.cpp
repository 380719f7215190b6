/*
 * Turns the batting player's slider and button input into bat speed, loft, ball type and
 * trajectory settings, and restores the scene between deliveries. Speed and loft are kept in this
 * object's fields and pushed to BatController whenever they are applied, while the labels and the
 * picture show the current choice. OnReset runs the other scene objects' own resets in a fixed
 * order, then applies speed and loft again. Collaborators are reached through their instance slots
 * and skipped when absent, so a setting applied without a BatController reaches the bat only at a
 * later call.
 */
#include "batting/manager_script.h"

#include <cmath>
#include <string>

#include "batting/balai.h"
#include "batting/bat_controller.h"
#include "batting/controller_script.h"
#include "fielding/feildset.h"
#include "fielding/field_setting.h"
#include "fielding/fielde.h"
#include "fielding/keepe.h"
#include "fielding/predict.h"
#include "fielding/test_throw.h"
#include "match/boundary.h"
#include "match/number_format.h"
#include "match/stumps_controller_script.h"
#include "match/targtrig.h"
#include "presentation/cambal.h"
#include "presentation/movecam.h"
#include "presentation/stroke_feedback.h"

namespace game {

platform::InstanceSlot<ManagerScript> ManagerScript::instance;

void ManagerScript::onCreate() {
    instance = this;
    claimInningsSlot(Innings::batting);
}

// ChangeBatElevation advances the loft before applying it, so a scene that starts with loft 0
// opens with the lofted stroke selected.
void ManagerScript::onStart() {
    ChangeBatSpeed();
    ChangeBatElevation();
}

void ManagerScript::EnableBatSwipePanel() {
    if (batSwipePanel) {
        batSwipePanel->setActive(true);
    }
}

// The slider position acts as a linear blend between each minimum and maximum: with limits 10 and
// 30, a value of 0.5 gives 20. Nothing clamps it here, so a slider running outside 0 to 1 would go
// past the limits.
void ManagerScript::ChangeBatSpeed() {
    const platform::Slider* slider =
        batSpeedSlider ? batSpeedSlider->getComponent<platform::Slider>() : nullptr;
    // Without a slider the last stored value is used again, so repeated calls from OnReset keep
    // the speed unchanged.
    const float value = slider ? slider->value() : batSpeedSliderValue;
    batSpeedSliderValue = value;
    ingameBatSpeed = minInGameBatSpeed + value * (maxInGameBatSpeed - minInGameBatSpeed);
    realWorldBatSpeed = minRealWorldBatSpeed + value * (maxRealWorldBatSpeed - minRealWorldBatSpeed);
    if (batSpeedText) {
        // The same reading as the bowling innings' ball speed.
        batSpeedText->text = formatHundredths(realWorldBatSpeed) + "kmph";
    }
    if (BatController::instance) {
        BatController::instance->BatSpeed(ingameBatSpeed);
    }
}

void ManagerScript::ChangeBatElevation() {
    // Steps 0 to 1, and 1 to 2, which wraps back to 0, so each call swaps the two strokes.
    loft += 1;
    if (loft >= 2) {
        loft = 0;
    }
    ApplyBatElevation();
}

void ManagerScript::ApplyBatElevation() {
    const bool lofted = loft == 1;
    if (ballTypeimage) {
        ballTypeimage->picture = lofted ? rig : str;
    }
    if (BatController::instance) {
        BatController::instance->BatElevation(lofted ? kLoftedElevation : kGroundElevation);
    }
}

void ManagerScript::ChangeBallSpeed() {}

void ManagerScript::OnSwitchSide() {
    if (ControllerScript::instance) {
        ControllerScript::instance->SwitchSide();
    }
}

void ManagerScript::OnBallTypeButton() {
    // Cycles 0, 1, 2 and back to 0; the caption starts as "Straight" because the wrapping press
    // leaves it untouched.
    ballType += 1;
    const char* caption = "Straight";
    if (ballType == 1) {
        caption = "Leg Spin";
    } else if (ballType == 2) {
        caption = "Off Spin";
    } else if (ballType >= 3) {
        ballType = 0;
    }
    if (ballTypeButtonText) {
        ballTypeButtonText->text = caption;
    }
}

void ManagerScript::OnTrajectoryButton() {
    ControllerScript* ball = ControllerScript::instance.get();
    if (!ball) {
        return;
    }
    ball->IsTrajectoryEnabled(!ball->IsTrajectoryEnabled());
    if (trajectoryButtonText) {
        // Asks the ball controller again after the toggle, so the label shows the state it
        // actually holds.
        trajectoryButtonText->text =
            ball->IsTrajectoryEnabled() ? "Trajectory: Enabled" : "Trajectory: Disabled";
    }
}

void ManagerScript::UpdateDefaultValues() {
    ChangeBatSpeed();
    ChangeBatElevation();
}

// Maps speed linearly from one range to another without clamping: 120 in 100 to 140, sent to 20 to
// 30, gives 10 * 20 / 40 + 20 = 25.
float ManagerScript::ScaleSpeedToIngame(float speed, float scaleMinTo, float scaleMaxTo, float scaleMinFrom,
                                        float scaleMaxFrom) {
    // An empty source range would divide by zero, so the target minimum stands in.
    if (scaleMaxFrom == scaleMinFrom) {
        return scaleMinTo;
    }
    return (scaleMaxTo - scaleMinTo) * (speed - scaleMinFrom) / (scaleMaxFrom - scaleMinFrom) + scaleMinTo;
}

void ManagerScript::OnReset() {
    // The captain moves his field first: the fielders are put back at its places.
    if (FieldSetting::instance) {
        FieldSetting::instance->SetTheField();
    }
    if (Movecam::instance) {
        Movecam::instance->Resercam();
    }
    if (ControllerScript::instance) {
        ControllerScript::instance->ResetBall();
    }
    if (BatController::instance) {
        BatController::instance->ResetBat();
    }
    if (Cambal::instance) {
        Cambal::instance->ResetCamera();
    }
    if (StumpsControllerScript::instance) {
        StumpsControllerScript::instance->ResetStumps();
    }
    if (Fielde::instance) {
        Fielde::instance->Tre();
        Fielde::instance->ResetField();
    }
    if (keepe::instance) {
        keepe::instance->ResetField();
    }
    if (boundary::instance) {
        boundary::instance->Resets();
    }
    if (TestThrow::instance) {
        TestThrow::instance->Hasbeenhit = false;
    }
    // Comes after ResetBat, so the slider's speed is handed to the bat controller last.
    ChangeBatSpeed();
    // The loft stays as the player set it: the reset puts the bat back at that
    // loft rather than turning the choice round before every ball.
    ApplyBatElevation();
    if (feildset::instance) {
        feildset::instance->Resetfeilder();
    }
    if (Predict::instance) {
        Predict::instance->targ = 0;
        Predict::instance->stop = false;
    }
    if (Targtrig::instance) {
        Targtrig::instance->transform().setPosition(Targtrig::instance->defaultPosition);
        Targtrig::instance->outside = false;
    }
    if (balai::instance) {
        balai::instance->Setmark();
    }
    // The swipe panel stays hidden until EnableBatSwipePanel is called for the next ball.
    if (batSwipePanel) {
        batSwipePanel->setActive(false);
    }
    if (StrokeFeedback::instance) {
        StrokeFeedback::instance->Clear();
    }
}

}  // namespace game
