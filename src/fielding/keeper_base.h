#pragma once
// The wicket-keeper of both innings scenes, told once: `keepe` ("batting") and
// `keeper` ("balling") are this template with the rows in which they differ.
// The keeper watches the ball, slides in line with it from the start of the
// run-up within ±`boundaryPoinX`, and takes what enters his catching zone: a
// catch if the ball came off the bat and has not touched the ground or the
// pitch since, otherwise a take that resets the delivery two seconds later.
#include <algorithm>

#include "batsmen/batsmanmove.h"
#include "batsmen/striker_charge.h"
#include "batting/delivered_ball.h"
#include "fielding/feildset.h"
#include "fielding/field_lookups.h"
#include "fielding/test_throw.h"
#include "match/boundary.h"
#include "match/delivery_reset.h"
#include "match/innings.h"
#include "match/stumps_controller_script.h"
#include "match/wicketnoball.h"
#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace game {

template <class Self, class Rows>
class KeeperBase : public platform::Behaviour {
  public:
    static inline platform::InstanceSlot<Self> instance;

    static constexpr float kWalkBackSpeed = 15.0f;
    static constexpr float kResetSeconds = 2.0f;
    // From the take his gloves reach the stumps at this speed: a lunge, or from
    // standing back an underarm flick onto them.
    static constexpr float kBreakSpeed = 20.0f;
    // How hard a broken wicket's stumps are knocked back, per unit of their mass.
    static constexpr float kBreakImpulse = 2.0f;

    TestThrow* bat = nullptr;
    platform::GameObject* dball = nullptr;
    platform::GameObject* bball = nullptr;
    TestThrow* throwScript = nullptr;
    feildset* fm = nullptr;
    platform::Animator* feild = nullptr;
    bool holder = false;
    // A wide was called on this delivery: the wide's routine resets it, not the keeper.
    bool wee = false;
    float speed = 0;
    float maxSpeed = 0;
    platform::GameObject* wicket = nullptr;  // the dismissal indicator shown at a catch
    platform::Transform* bowler = nullptr;
    platform::Transform* keep = nullptr;   // the hand point
    platform::Transform* keper = nullptr;  // the body that slides in line with the ball
    float distance = 0;
    platform::Vec3 startpos{0.0f};
    bool Reached = false;
    // Half-width of the sideways range.
    float boundaryPoinX = 0;
    platform::GameObject* pos = nullptr;
    // The ball has been taken on this delivery: no more turning or sliding.
    bool reah = false;

    void onCreate() override { startpos = this->transform().position(); }

    void onStart() override {
        instance = static_cast<Self*>(this);
        feild = this->gameObject().template getComponent<platform::Animator>();
        findFieldingObjects(this->runtime(), bowler, bat, fm);
        Reached = false;
    }

    void onPhysics() override {
        platform::Transform& own = this->transform();
        const platform::Vec3 here = own.position();
        own.setPosition(platform::Vec3(clampX(here.x), here.y, here.z));
        platform::Transform* ball = ballTransform();
        if (!ball) {
            return;
        }
        const platform::Vec3 ballPosition = ball->position();
        if (!reah) {
            const platform::Vec3 level(ballPosition.x, own.position().y, ballPosition.z);
            if (glm::length(level - own.position()) > 1e-5f) {
                own.lookAt(level);
            }
        }
        const InningsBowler* bowlerFigure = InningsBowler::of(Rows::innings);
        if (bowlerFigure && bowlerFigure->IsBallThrown() && !reah && keper) {
            keper->setPosition(platform::Vec3(clampX(ballPosition.x), own.position().y, own.position().z));
        }
        DeliveredBall* controller = DeliveredBall::of(Rows::innings);
        if (controller && controller->keepit) {
            takeBall(*controller, *ball);
        }
    }

    void ResetField() {
        holder = false;
        this->transform().setPosition(startpos);
        platform::setBool(feild, "th", false);
        reah = false;
        resetStarted_ = false;
    }

    // Whoever settled the delivery: the keeper forgets it whole, the wide's call included.
    void endDelivery() {
        this->stopRoutine("Waitthreesec");
        this->stopRoutine("Stumping");
        wee = false;
        ResetField();
    }

    void Tre() {
        if constexpr (Rows::setsRunBools) {
            platform::setBool(feild, "runs", false);
        }
        if (fm) {
            fm->hasReachedBall = false;
        }
        holder = false;
        platform::debugLog().write("not", "the keeper is back in his place");
    }

    void ReachBall() {
        this->transform().setPosition(platform::moveTowards(this->transform().position(), startpos,
                                                            kWalkBackSpeed * this->time().deltaTime()));
        if constexpr (Rows::setsRunBools) {
            platform::setBool(feild, "runs", false);
            platform::setBool(feild, "pick", false);
            platform::setBool(feild, "idled", true);
        }
    }

    // A striker beaten down the pitch: the keeper takes the gloves to the stumps
    // and breaks the wicket; made his ground by then, the take resets as any other.
    platform::Routine Stumping() {
        const Batsmanmove* striker = Batsmanmove::instance.get();
        const platform::Vec3 hands = keep ? keep->position() : this->transform().position();
        const platform::Vec3 stumps = striker ? striker->ownWicket : hands;
        const float reach = glm::length(platform::Vec3(stumps.x - hands.x, 0, stumps.z - hands.z));
        const double toTheStumps = reach / kBreakSpeed;
        co_await platform::waitSeconds(toTheStumps);
        const StrikerCharge* charge = StrikerCharge::instance.get();
        Wicketnoball* desk = Wicketnoball::instance.get();
        if (charge && charge->Stranded() && desk && !desk->wicket) {
            breakTheWicket();
            desk->Raise(Dismissal::Stumped);
            platform::debugLog().write("stumped");
            if (wicket) {
                wicket->setActive(true);
            }
            co_return;
        }
        co_await platform::waitSeconds(std::max(0.0, kResetSeconds - toTheStumps));
        holder = false;
        platform::setBool(feild, "th", false);
        this->transform().setPosition(startpos);
        resetDelivery(Rows::innings);
    }

    platform::Routine Waitthreesec() {
        co_await platform::waitSeconds(kResetSeconds);
        holder = false;
        platform::setBool(feild, "th", false);
        this->transform().setPosition(startpos);
        resetDelivery(Rows::innings);
    }

  private:
    platform::Transform* ballTransform() const { return static_cast<const Self*>(this)->watchedBall(); }

    // The ball is held in the gloves on every tick until the reset clears `keepit`.
    void takeBall(DeliveredBall& controller, platform::Transform& ball) {
        controller.Stopball();
        if (keep) {
            ball.setPosition(keep->position());
        }
        const BoundaryJudge* judge = BoundaryJudge::of(Rows::innings);
        // Only an edge carries to the gloves as a catch: a ground stroke played fine
        // reaches him before it has dropped to the grass, and is fielded, not caught.
        const bool caught = judge && Rows::isCatch(judge->ca) && controller.toed && controller.edged;
        reah = true;
        platform::setBool(feild, "th", true);
        if (fm) {
            fm->hasReachedBall = true;
        }
        if (caught) {
            if (Wicketnoball::instance) {
                Wicketnoball::instance->Raise(Dismissal::CaughtBehind);
            }
            if (wicket) {
                wicket->setActive(true);
            }
            return;
        }
        if (keep) {
            ball.setPosition(keep->position());
        }
        // One reset per take: the take repeats on every tick while the ball is held. A judge
        // signalling this delivery (a bowled ball in the gloves) resets it himself.
        if (!wee && !resetStarted_ && !judgeIsSettling(Rows::innings)) {
            resetStarted_ = true;
            const StrikerCharge* charge = StrikerCharge::instance.get();
            if (charge && charge->DownThePitch() && !controller.toed) {
                this->startRoutine("Stumping", Stumping());
            } else {
                this->startRoutine("Waitthreesec", Waitthreesec());
            }
        }
    }

    // The striker's three stumps fall, knocked back towards the keeper's side.
    void breakTheWicket() {
        const StumpsControllerScript* controller = StumpsControllerScript::instance.get();
        if (!controller) {
            return;
        }
        const std::size_t striker = std::min<std::size_t>(3, controller->stumps.size());
        for (std::size_t i = 0; i < striker; ++i) {
            if (auto* body = controller->stumps[i]->template getComponent<platform::RigidBody>()) {
                body->setUseGravity(true);
                body->addImpulse(platform::Vec3(0, 0, kBreakImpulse * body->mass()));
            }
        }
    }

    float clampX(float x) const { return std::clamp(x, -boundaryPoinX, boundaryPoinX); }

    bool resetStarted_ = false;
};

}  // namespace game
