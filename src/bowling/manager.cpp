/*
 * Passes the player's settings to the ball and bat and puts the scene back for the next delivery.
 * Each speed slider gives one share, from which both the speed used in play and the km/h shown are
 * worked out. The speeds are pushed at the start, on a change and at the end of `OnReset`. The
 * other scene objects are reached through their `instance` slots, each checked first, so a scene
 * lacking one simply skips that step.
 */
#include "bowling/manager.h"

#include "bowling/ball_controller.h"
#include "bowling/controller.h"
#include "fielding/feildset.h"
#include "fielding/fielder.h"
#include "fielding/keeper.h"
#include "fielding/predict.h"
#include "fielding/test_throw.h"
#include "match/boundary.h"
#include "match/number_format.h"
#include "match/stumps_controller_script.h"
#include "match/targtrig.h"
#include "presentation/cambal.h"
#include "presentation/movecam.h"

namespace game {

platform::InstanceSlot<Manager> Manager::instance;

namespace {

// The fallback covers both a missing holder and a holder without a slider; callers pass the last
// value used, so the setting survives either case.
float sliderValue(const platform::GameObject* holder, float fallback) {
    const platform::Slider* slider = holder ? holder->getComponent<platform::Slider>() : nullptr;
    return slider ? slider->value() : fallback;
}

}  // namespace

void Manager::onCreate() {
    instance = this;
    claimInningsSlot(Innings::balling);
}

void Manager::onStart() {
    ChangeBallSpeed();
    ChangeBatSpeed();
}

void Manager::ChangeBallSpeed() {
    const float value = sliderValue(ballSpeedSlider, ballSpeedSliderValue);
    ballSpeedSliderValue = value;
    // The slider value is a share of the range: 0 gives the minimum, 1 the maximum, and 0.5
    // between 10 and 20 gives 15. The km/h below uses the same share, so the two move together.
    ingameBallSpeed = minInGameBallSpeed + value * (maxInGameBallSpeed - minInGameBallSpeed);
    realWorldBallSpeed = minRealWorldBallSpeed + value * (maxRealWorldBallSpeed - minRealWorldBallSpeed);
    if (ballSpeedText) {
        ballSpeedText->text = formatHundredths(realWorldBallSpeed) + "kmph";
    }
    if (BallController::instance) {
        BallController::instance->BallSpeed(ingameBallSpeed);
        // The in-flight speed control follows the chosen speed until the player moves it.
        if (platform::Slider* inFlight = BallController::instance->slia) {
            // This slider takes the speed in game units, not the share that the setting's own
            // slider holds.
            inFlight->setValueSilently(ingameBallSpeed);
        }
    }
}

void Manager::ChangeBatSpeed() {
    const float value = sliderValue(batSpeedSlider, batSpeedSliderValue);
    batSpeedSliderValue = value;
    ingameBatSpeed = minInGameBatSpeed + value * (maxInGameBatSpeed - minInGameBatSpeed);
    realWorldBatSpeed = minRealWorldBatSpeed + value * (maxRealWorldBatSpeed - minRealWorldBatSpeed);
    if (batSpeedText) {
        batSpeedText->text = formatHundredths(realWorldBatSpeed) + "kmph";
    }
    if (Controller::instance) {
        Controller::instance->BatSpeed(ingameBatSpeed);
    }
}

void Manager::OnSwitchSide() {
    if (BallController::instance) {
        BallController::instance->SwitchSide();
    }
}

void Manager::OnBallTypeButton() {
    ballType += 1;
    // Wraps round, so taps go 0, 1, 2 and back to 0; the pictures follow as `str`, `rig`, `lef`.
    if (ballType >= 3) {
        ballType = 0;
    }
    if (ballTypeimage) {
        ballTypeimage->picture = ballType == 1 ? rig : ballType == 2 ? lef : str;
    }
    if (BallController::instance) {
        BallController::instance->BallType(ballType);
    }
}

void Manager::OnTrajectoryButton() {
    BallController* ball = BallController::instance.get();
    if (!ball) {
        return;
    }
    // The ball owns this flag. The label below reads it back after the flip, so the text shows the
    // ball's state and not a copy kept here.
    ball->IsTrajectoryEnabled(!ball->IsTrajectoryEnabled());
    if (trajectoryButtonText) {
        trajectoryButtonText->text =
            ball->IsTrajectoryEnabled() ? "Trajectory: Enabled" : "Trajectory: Disabled";
    }
}

void Manager::EnableBatSwipePanel() {
    if (batSwipePanel) {
        batSwipePanel->setActive(true);
    }
}

void Manager::UpdateBallsBounceAngleUI(float angle) {
    if (ballBounceAngleText) {
        ballBounceAngleText->text = "After Bounce Angle: " + formatHundredths(angle);
    }
}

// Works through the camera, ball, bat, stumps and fielders, then the boundary, throw and target
// state. The speeds come after the ball and bat resets, so the player's settings are what stand
// when the next delivery starts.
void Manager::OnReset() {
    if (Movecam::instance) {
        Movecam::instance->Resercam();
    }
    if (BallController::instance) {
        BallController::instance->ResetBall();
    }
    if (Controller::instance) {
        Controller::instance->ResetBat();
    }
    if (Cambal::instance) {
        Cambal::instance->ResetCamera();
    }
    if (StumpsControllerScript::instance) {
        StumpsControllerScript::instance->ResetStumps();
    }
    if (Fielder::instance) {
        Fielder::instance->Tre();
        Fielder::instance->ResetField();
    }
    if (keeper::instance) {
        keeper::instance->ResetField();
    }
    if (Aiboundary::instance) {
        Aiboundary::instance->Resets();
    }
    if (TestThrow::instance) {
        TestThrow::instance->Hasbeenhit = false;
    }
    if (feildset::instance) {
        feildset::instance->Resetfeilder();
    }
    if (Predict::instance) {
        Predict::instance->Reset();
    }
    if (Targtrig::instance) {
        // Position and flag go back together, so the target does not start the next ball still
        // marked as outside.
        Targtrig::instance->transform().setPosition(Targtrig::instance->defaultPosition);
        Targtrig::instance->outside = false;
    }
    ChangeBallSpeed();
    ChangeBatSpeed();
    if (batSwipePanel) {
        batSwipePanel->setActive(false);
    }
}

}  // namespace game
