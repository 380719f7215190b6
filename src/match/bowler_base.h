#pragma once
// The bowler figure of both innings scenes, told once: `bal` ("batting", the
// computer bowls) and `ball` ("balling", the player bowls) are this template with
// the rows in which they differ. The bowler runs in, releases at the trigger,
// then watches the ball and, when a return brings it within reach, takes it and
// resets the delivery two seconds later.
#include "fielding/feildset.h"
#include "match/delivery_reset.h"
#include "match/over.h"
#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "presentation/cambal.h"
#include "presentation/first_ball_coach.h"
#include "presentation/movecam.h"

namespace game {

template <class Self, class Rows>
class BowlerBase : public InningsBowler {
  public:
    static inline platform::InstanceSlot<Self> instance;

    // How near the returned ball must come for the bowler to take it.
    static constexpr float kReach = Rows::reach;
    static constexpr double kHoldSeconds = 2.0;

    platform::GameObject* resetPanel = nullptr;
    feildset* fm = nullptr;
    // His mark: where every reset puts him back.
    platform::Vec3 defaultPosition{0.0f};
    bool isBallThrown = false;
    platform::Animator* balling = nullptr;
    platform::Vec3 startposition{0.0f};
    platform::Quat startprot{1, 0, 0, 0};
    platform::GameObject* dball = nullptr;  // the ball in his hand
    platform::GameObject* bball = nullptr;  // the ball in play
    platform::Transform* balls = nullptr;   // the delivered ball
    float distances = 0;

    bool IsBallThrown() const override { return isBallThrown; }
    bool HoldsBall() const override { return holding(); }

    void onCreate() override {
        defaultPosition = transform().position();
        startposition = defaultPosition;
        startprot = transform().rotation();
    }

    void onStart() override {
        instance = static_cast<Self*>(this);
        claimInningsSlot(Rows::innings);
        balling = gameObject().template getComponent<platform::Animator>();
    }

    void onFrame() override {
        if (Rows::Trigger::instance && Rows::Trigger::instance->thrown) {
            CheckDi();
        }
    }

    void ThrowBall() {
        // Once the innings is decided its last ball plays out and nobody bowls another;
        // nor does anybody bowl while a coach's overlay covers the play.
        if (isBallThrown || Over::inningsDecided() || FirstBallCoach::coversPlay()) {
            return;
        }
        isBallThrown = true;
        if (fm) {
            Rows::releaseField(*fm);
        }
        platform::setBool(balling, "runing", true);
        platform::setBool(balling, "throw", false);
        platform::debugLog().write("thrown", "the bowler starts his run-up");
        if (Cambal::instance) {
            Cambal::instance->yes = true;
        }
    }

    void CheckDi() {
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
        if (Rows::Controller::instance) {
            Rows::Controller::instance->Stopball();
        }
        if (Movecam::instance) {
            Movecam::instance->stp = true;
        }
        takeReturnedBall(balling, ballPosition.y, dball, bball);
        if constexpr (Rows::showsPanelWhileHolding) {
            if (resetPanel) {
                resetPanel->setActive(true);
            }
        }
        // One reset per delivery: the ball stays within reach for many frames, and a judge
        // who is signalling this delivery resets it himself.
        if (!holding() && !judgeIsSettling(Rows::innings)) {
            holding_ = true;
            startRoutine("Waitthree", Waitthree());
        }
    }

    platform::Routine Waitthree() {
        const unsigned delivery = resets_;
        co_await platform::waitSeconds(kHoldSeconds);
        // A reset while he held the ball has already settled this delivery.
        if (Rows::dropsStaleHold && delivery != resets_) {
            co_return;
        }
        if (Movecam::instance) {
            Movecam::instance->stp = false;
            Movecam::instance->Resercam();
        }
        resetDelivery(Rows::innings);
    }

    void ResetPlayer() override {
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
        platform::setBool(balling, "throw", true);
        platform::setBool(balling, "pick", false);
        platform::setBool(balling, "uu", false);
        platform::setBool(balling, "mm", false);
        platform::setBool(balling, "gg", false);
        if constexpr (Rows::standsReadyAtReset) {
            // Placed back at his mark, he stands ready at once: a run-up asked for in
            // the next frame must not wait on the end of the last follow-through.
            if (balling) {
                balling->play("idle");
            }
        } else {
            platform::debugLog().write("other problem", "the bowler is back at his mark");
        }
        if (Rows::Trigger::instance) {
            Rows::Trigger::instance->Clear();
        }
        if (resetPanel) {
            resetPanel->setActive(false);
        }
        if constexpr (Rows::resetsCamera) {
            if (Cambal::instance) {
                Cambal::instance->ResetCamera();
            }
        }
    }

  private:
    // A hold of this delivery is pending. Without `dropsStaleHold` the hold lasts
    // as long as its routine, whatever reset came between.
    bool holding() const { return Rows::dropsStaleHold ? holding_ : isRoutineRunning("Waitthree"); }

    // Counts the resets, so a hold routine of a delivery already reset does nothing.
    unsigned resets_ = 0;
    bool holding_ = false;
};

}  // namespace game
