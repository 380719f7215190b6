#include "bowling/ball.h"

#include "bowling/ball_controller.h"
#include "bowling/trigger.h"
#include "fielding/feildset.h"
#include "platform/log.h"
#include "presentation/cambal.h"
#include "presentation/movecam.h"

namespace game {

platform::InstanceSlot<ball> ball::instance;

void ball::onCreate() {
    defaultPosition = transform().position();
    startposition = defaultPosition;
    startprot = transform().rotation();
}

void ball::onStart() {
    instance = this;
    claimInningsSlot(Innings::balling);
    balling = gameObject().getComponent<platform::Animator>();
}

void ball::setBool(const char* name, bool value) {
    if (balling) {
        balling->setBool(name, value);
    }
}

void ball::ThrowBall() {
    if (isBallThrown) {
        return;
    }
    isBallThrown = true;
    if (fm) {
        fm->No();
    }
    setBool("runing", true);
    setBool("throw", false);
    platform::debugLog().write("thrown");
    if (Cambal::instance) {
        Cambal::instance->yes = true;
    }
}

void ball::SwitchSide() {
    if (isBallThrown) {
        return;
    }
    const platform::Vec3 position = transform().position();
    transform().setPosition(platform::Vec3(-position.x, position.y, position.z));
    defaultPosition = transform().position();
    startposition = defaultPosition;
}

void ball::onFrame() {
    if (trigger::instance && trigger::instance->thrown) {
        CheckDi();
    }
}

void ball::CheckDi() {
    if (!balls) {
        return;
    }
    const platform::Vec3 ballPosition = balls->position();
    const platform::Vec3 own = transform().position();
    distances = glm::distance(own, ballPosition);
    const platform::Vec3 facing(ballPosition.x, own.y, ballPosition.z);
    if (glm::length(facing - own) > 0) {
        transform().lookAt(facing);
    }
    if (distances >= kReach) {
        return;
    }
    if (BallController::instance) {
        BallController::instance->Stopball();
    }
    if (Movecam::instance) {
        Movecam::instance->stp = true;
    }
    takeReturnedBall(balling, ballPosition.y, dball, bball);
    if (resetPanel) {
        resetPanel->setActive(true);
    }
    // One reset per delivery: the ball stays within reach for many frames.
    if (!holding_) {
        holding_ = true;
        startRoutine("Waitthree", Waitthree());
    }
}

platform::Routine ball::Waitthree() {
    const unsigned delivery = resets_;
    co_await platform::waitSeconds(kHoldSeconds);
    // The player may have pressed the reset while the bowler held the ball.
    if (delivery != resets_) {
        co_return;
    }
    if (Movecam::instance) {
        Movecam::instance->stp = false;
        Movecam::instance->Resercam();
    }
    resetDelivery(Innings::balling);
}

void ball::ResetPlayer() {
    resets_ += 1;
    holding_ = false;
    if (dball) {
        dball->setActive(true);
    }
    if (bball) {
        bball->setActive(false);
    }
    isBallThrown = false;
    transform().setPosition(defaultPosition);
    transform().setRotation(startprot);
    setBool("throw", true);
    setBool("pick", false);
    setBool("uu", false);
    setBool("mm", false);
    setBool("gg", false);
    // Placed back at his mark, he stands ready at once: a run-up asked for in the
    // next frame must not wait on the end of the last delivery's follow-through.
    if (balling) {
        balling->play("idle");
    }
    if (trigger::instance) {
        trigger::instance->Clear();
    }
    if (resetPanel) {
        resetPanel->setActive(false);
    }
}

}  // namespace game
