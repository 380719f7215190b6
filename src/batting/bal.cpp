/*
 * Takes the computer bowler through one delivery. `ThrowBall` starts the run-up; once `trigge`
 * reports the release, `onFrame` calls `CheckDi`, which turns him to the ball and measures the
 * distance. A ball within reach is stopped and taken, the camera is held, and `Waitthree` resets
 * the delivery after a pause. `ResetPlayer` restores his place and animation flags and clears
 * `isBallThrown`, without which the next `ThrowBall` would do nothing.
 */
#include "batting/bal.h"

#include "batsmen/batsmanmove.h"
#include "batting/controller_script.h"
#include "batting/manager_script.h"
#include "batting/trigge.h"
#include "fielding/feildset.h"
#include "platform/log.h"
#include "presentation/cambal.h"
#include "presentation/movecam.h"

namespace game {

platform::InstanceSlot<bal> bal::instance;

void bal::onCreate() {
    startposition = transform().position();
    startprot = transform().rotation();
}

void bal::onStart() {
    instance = this;
    claimInningsSlot(Innings::batting);
    balling = gameObject().getComponent<platform::Animator>();
}

void bal::setBool(const char* name, bool value) {
    if (balling) {
        balling->setBool(name, value);
    }
}

void bal::ThrowBall() {
    if (isBallThrown) {
        return;
    }
    isBallThrown = true;
    if (fm) {
        fm->Nos();
    }
    setBool("runing", true);
    setBool("throw", false);
    platform::debugLog().write("thrown");
    if (Cambal::instance) {
        Cambal::instance->yes = true;
    }
}

void bal::onFrame() {
    if (trigge::instance && trigge::instance->thrown) {
        CheckDi();
    }
}

void bal::CheckDi() {
    if (!balls) {
        return;
    }
    const platform::Vec3 ballPosition = balls->position();
    const platform::Vec3 own = transform().position();
    distances = glm::distance(own, ballPosition);
    // The point looked at has his own height, so he turns about the vertical and does not tilt
    // towards a high or low ball. With the ball straight above or below him there is no direction
    // left to face, hence the length test.
    const platform::Vec3 facing(ballPosition.x, own.y, ballPosition.z);
    if (glm::length(facing - own) > 0) {
        transform().lookAt(facing);
    }
    // The distance includes height: a ball passing well overhead can be out of reach though it is
    // close on the level.
    if (distances >= kReach) {
        return;
    }
    if (ControllerScript::instance) {
        ControllerScript::instance->Stopball();
    }
    if (Movecam::instance) {
        Movecam::instance->stp = true;
    }
    takeReturnedBall(balling, ballPosition.y, dball, bball);
    // One reset per delivery: the ball stays within reach for many frames.
    if (!isRoutineRunning("Waitthree")) {
        startRoutine("Waitthree", Waitthree());
    }
}

platform::Routine bal::Waitthree() {
    // Two seconds, whatever the routine's name says. The camera is let go before the reset.
    co_await platform::waitSeconds(2);
    if (Movecam::instance) {
        Movecam::instance->stp = false;
        Movecam::instance->Resercam();
    }
    resetDelivery(Innings::batting);
}

void bal::ResetPlayer() {
    if (dball) {
        dball->setActive(true);
    }
    if (bball) {
        bball->setActive(false);
    }
    isBallThrown = false;
    transform().setPosition(startposition);
    transform().setRotation(startprot);
    setBool("throw", true);
    setBool("pick", false);
    setBool("uu", false);
    setBool("mm", false);
    setBool("gg", false);
    platform::debugLog().write("other problem");
    if (trigge::instance) {
        trigge::instance->Clear();
    }
    if (resetPanel) {
        resetPanel->setActive(false);
    }
    if (Cambal::instance) {
        Cambal::instance->ResetCamera();
    }
}

}  // namespace game
