#pragma once
// The computer fielder of both innings scenes, told once: `Fielde` ("batting")
// and `Fielder` ("balling", and the prototype roster's fielder) are this
// template with the rows in which they differ.
//
// Once the ball is struck every fielder, on each physics tick, runs at the ball,
// runs to the landing marker or stays; the first within pick-up distance takes
// it (a catch while the struck ball has touched neither the ground nor the
// pitch), plays the pick-up chosen by the ball's height, releases a two-second
// return throw when its animation reaches "hand", and stands at its place again
// two seconds later. While one fielder holds the ball the others walk back.
#include "batting/delivered_ball.h"
#include "fielding/feildset.h"
#include "fielding/field_lookups.h"
#include "fielding/predict.h"
#include "fielding/test_throw.h"
#include "match/boundary.h"
#include "match/innings.h"
#include "match/targtrig.h"
#include "match/wicketnoball.h"
#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "presentation/movecam.h"

namespace game {

// Distances and speeds every fielder shares.
struct FieldingRules {
    // A fielder this near the ball takes it.
    static constexpr float kTakeDistance = 2.3f;
    // Within this distance a fielder chases; beyond it only a deep fielder runs to the marker.
    static constexpr float kChaseDistance = 20.0f;
    // The nearest fielder to where a ball in the air comes down runs for it from this near.
    static constexpr float kCatchInReach = 10.0f;
    // A fielder this near the landing marker stops and waits there.
    static constexpr float kMarkerReach = 1.0f;
    // Beyond this distance a fielder drops to a walk.
    static constexpr float kFarDistance = 60.0f;
    static constexpr float kFarSpeed = 1.0f;
    static constexpr float kPickUpDistanceBand = 50.0f;
    static constexpr float kSpeedGrowthPerSecond = 0.02f;
    static constexpr float kWalkBackSpeed = 15.0f;
    static constexpr float kThrowSeconds = 2.0f;
    // A fielder with an arm of his own (`throwSpeed`, units a second across the
    // ground) throws in the time the distance takes him, never quicker than this
    // and never slower than the plain two seconds.
    static constexpr float kQuickestThrowSeconds = 0.6f;
    static constexpr float throwSecondsFor(float distance, float throwSpeed) {
        if (throwSpeed <= 0) {
            return kThrowSeconds;
        }
        const float seconds = distance / throwSpeed;
        return seconds < kQuickestThrowSeconds ? kQuickestThrowSeconds
               : seconds > kThrowSeconds       ? kThrowSeconds
                                               : seconds;
    }
    // Pick-up bands by the ball's height at the take; each bound belongs to the lower band.
    static constexpr double kLowTakeHeight = 0.789;
    static constexpr double kMiddleTakeHeight = 1.89;
    static constexpr double kHighTakeHeight = 2.4;

    // The pick-up pose of a take that poses only by clear bands (the bowler's take of a
    // return, the plainer fielder's): none between the middle and the high band.
    static constexpr const char* pickUpPose(double height) {
        return height <= kLowTakeHeight      ? "pick"
               : height <= kMiddleTakeHeight ? "mm"
               : height > kHighTakeHeight    ? "uu"
                                             : nullptr;
    }
};

template <class Self, class Rows>
class FielderBase : public platform::Behaviour {
  public:
    static inline platform::InstanceSlot<Self> instance;

    TestThrow* bat = nullptr;
    platform::GameObject* dball = nullptr;  // the ball as seen while free
    platform::GameObject* bball = nullptr;  // the ball as seen in this fielder's hand
    TestThrow* throwScript = nullptr;
    feildset* fm = nullptr;
    platform::Animator* feild = nullptr;
    bool holder = false;
    // Stopped running for this delivery.
    bool nik = false;
    // Throw phase: 0 free, 1 holding or just released, 3 ready to release at "hand".
    int dont = 0;
    Predict* bal = nullptr;
    platform::GameObject* wicket = nullptr;  // the dismissal indicator shown at a catch
    float speed = 0;
    float maxSpeed = 0;
    platform::Transform* ball = nullptr;
    platform::Transform* bowler = nullptr;
    platform::Transform* keep = nullptr;  // the hand point
    platform::Transform* targ = nullptr;  // the landing marker
    platform::Transform* tat = nullptr;   // the throw target
    float distance = 0;
    float tdis = 0;
    platform::Vec3 startpos{0.0f};
    bool Reached = false;
    // Walking back after someone took the ball.
    bool react = false;
    // The current run goes to the landing marker rather than to the ball.
    bool point = false;
    // A deep fielder: it also runs to the marker from beyond the chase distance.
    bool Bfielder = false;
    float startY = 0;
    float startSpeed = 0;
    platform::GameObject* pos = nullptr;
    bool ballInRange = false;
    bool throwToBowler = false;
    // The arm, units a second across the ground; 0 for the plain two-second throw.
    float throwSpeed = 0;

    void onCreate() override { startpos = this->transform().position(); }

    void onStart() override {
        instance = static_cast<Self*>(this);
        feild = this->gameObject().template getComponent<platform::Animator>();
        startSpeed = speed;
        startY = this->transform().position().y;
        findFieldingObjects(this->runtime(), bowler, bat, fm);
        Reached = false;
    }

    void onPhysics() override {
        if (dont == 0) {
            const bool toMarker = point && targ && Predict::instance && Predict::instance->targ == 1;
            if (toMarker) {
                face(targ->position());
            } else if (ball) {
                face(ball->position());
            }
        } else if (dont == 1 && bowler) {
            face(bowler->position());
        }
        const DeliveredBall* controller = DeliveredBall::of(Rows::innings);
        const bool taken = fm && fm->hasReachedBall;
        if (ball && controller && controller->toed && fm && !taken && !isBowler()) {
            CheckDistanceFromBall();
        }
        if (fm && fm->hasReachedBall && !holder) {
            ReachBall();
        }
    }

    void onFrame() override {
        if (ball && !isBowler() && feild && feild->currentStateName() == "hand" && dont == 3) {
            dont = 1;
            Hand();
        }
    }

    void onTriggerEnter(platform::Collider& /*other*/) override { ballInRange = true; }

    void onTriggerExit(platform::Collider& other) override {
        ballInRange = false;
        if (other.gameObject().compareTag("Ball")) {
            speed = startSpeed;
        }
    }

    // The chase check of one physics tick.
    void CheckDistanceFromBall() {
        const BoundaryJudge* judge = BoundaryJudge::of(Rows::innings);
        const bool grounded = judge && judge->obj1;
        const bool outside = Targtrig::instance && Targtrig::instance->outside;
        // Both distances are measured before this tick's move.
        tdis = targ ? glm::distance(this->transform().position(), targ->position()) : 0.0f;
        distance = glm::distance(this->transform().position(), ball->position());
        if (outside) {
            nik = true;
            platform::setBool(feild, "idled", true);
            platform::setBool(feild, "runs", false);
        }
        if (distance > FieldingRules::kChaseDistance && Bfielder && !grounded && !outside && !nik) {
            point = true;
            FollowTarg();
        } else if constexpr (Rows::runsForACatchInReach) {
            // A ball in the air coming down within his reach: the nearest fielder to
            // where it lands sets off at once, not only once the ball is near him.
            const bool marked = targ && Predict::instance && Predict::instance->targ == 1;
            if (distance >= FieldingRules::kChaseDistance && marked && !grounded && !outside && !nik &&
                tdis < FieldingRules::kCatchInReach && nearestToMarker()) {
                point = true;
                FollowTarg();
            }
        }
        // A ball on the ground that nobody is near is fetched by the nearest
        // fielder, wherever it stopped: left, it would lie dead in the outfield.
        const bool fetch =
            grounded && !outside && distance >= FieldingRules::kChaseDistance && nearestToBall();
        if (distance < FieldingRules::kChaseDistance || fetch) {
            if (grounded) {
                // A fielder waiting under a lofted ball goes after it once it has come
                // down: left waiting, a ball that drops short and rolls on lies dead.
                if (!outside) {
                    nik = false;
                }
                point = false;
                if constexpr (Rows::sprintsToFetch) {
                    // Whoever fetches a ball nobody is near goes at full tilt (`maxSpeed`):
                    // at the jog of the deep or the ring's first strides, it lay dead
                    // until the manual reset was offered.
                    if (fetch && speed > FieldingRules::kFarSpeed && speed < maxSpeed) {
                        speed = maxSpeed;
                    }
                }
                FollowBall();
            } else if (!nik) {
                point = true;
                FollowTarg();
            }
        }
        if (distance > FieldingRules::kFarDistance) {
            speed = FieldingRules::kFarSpeed;
        } else if (distance > FieldingRules::kPickUpDistanceBand && distance < FieldingRules::kFarDistance) {
            speed += FieldingRules::kSpeedGrowthPerSecond * this->time().deltaTime();
        }
        if (distance < FieldingRules::kTakeDistance) {
            takeBall(judge);
        }
    }

    void FollowBall() {
        if (ball) {
            runTowards(ball->position());
        }
    }

    void FollowTarg() {
        if (targ) {
            runTowards(targ->position());
        }
    }

    // The release of the return throw.
    void Hand() {
        if (keep) {
            ball->setPosition(keep->position());
        }
        if (platform::RigidBody* body = ballBody()) {
            if (bat && tat) {
                // Aimed from the fielder's own position, though the ball leaves from the hand.
                const platform::Vec3 from = this->transform().position();
                const platform::Vec3 to = tat->position();
                const float seconds = FieldingRules::throwSecondsFor(
                    glm::length(platform::Vec3(to.x - from.x, 0, to.z - from.z)), throwSpeed);
                body->setVelocity(bat->CalculateThrowSpeed(from, to, seconds));
            }
        }
        if (Movecam::instance) {
            Movecam::instance->stp = false;
            Movecam::instance->zout = true;
        }
        show(dball, true);
        show(bball, false);
        platform::setBool(feild, "idled", true);
        platform::setBool(feild, "runs", false);
        platform::setBool(feild, "uu", false);
        platform::setBool(feild, "mm", false);
        platform::setBool(feild, "pick", false);
        this->startRoutine("Waitthree", Waitthree());
    }

    // One tick of walking back to the place.
    void ReachBall() {
        moveTo(platform::moveTowards(this->transform().position(), startpos,
                                     FieldingRules::kWalkBackSpeed * this->time().deltaTime()));
        react = true;
        platform::setBool(feild, "runs", false);
        platform::setBool(feild, "pick", false);
        platform::setBool(feild, "idled", true);
    }

    void Tre() {
        ballInRange = false;
        throwToBowler = false;
        platform::setBool(feild, "runs", false);
        react = false;
        holder = false;
        platform::setBool(feild, "tridle", false);
        nik = false;
        point = false;
        if constexpr (Rows::treLogsAndHidesWicket) {
            platform::debugLog().write("not", "the fielders are back in their places");
        }
        if (Wicketnoball::instance) {
            Wicketnoball::instance->offf = 0;
            Wicketnoball::instance->wicket = false;
        }
        if constexpr (Rows::treLogsAndHidesWicket) {
            show(wicket, false);
        }
    }

    void ResetField() {
        react = false;
        holder = false;
        moveTo(startpos);
        platform::setBool(feild, "idled", true);
        platform::setBool(feild, "runs", false);
        platform::setBool(feild, "uu", false);
        platform::setBool(feild, "mm", false);
        platform::setBool(feild, "pick", false);
        platform::setBool(feild, "tridle", false);
        throwToBowler = false;
        dont = 0;
    }

    // Whoever settled the delivery: this fielder forgets it whole. A take cut short
    // by the reset must not throw the next delivery's ball or skip the next throw.
    void endDelivery() {
        this->stopRoutine("Waitth");
        this->stopRoutine("Waitthree");
        ballInRange = false;
        nik = false;
        point = false;
        ResetField();
    }

    void ResetSpeed() { speed = startSpeed; }
    void ResetStatus() {}

    platform::Routine Waitth() {
        co_await platform::waitSeconds(0.5);
        platform::setBool(feild, "tridle", true);
        dont = 3;
    }

    platform::Routine Waitthree() {
        co_await platform::waitSeconds(FieldingRules::kThrowSeconds);
        holder = false;
        moveTo(startpos);
        throwToBowler = false;
        dont = 0;
    }

  private:
    void SetFielderSpeed() { speed = 5 + (distance - 5) / 40 * 15; }

    void takeBall(const BoundaryJudge* judge) {
        if (Movecam::instance) {
            Movecam::instance->stp = true;
        }
        show(dball, false);
        show(bball, true);
        if (judge && Rows::isCatch(judge->ca)) {
            if (Wicketnoball::instance) {
                Wicketnoball::instance->Raise(Dismissal::Caught, this->gameObject().name());
            }
            show(wicket, true);
        }
        platform::setBool(feild, "idled", true);
        platform::setBool(feild, "runs", false);
        if (DeliveredBall* controller = DeliveredBall::of(Rows::innings)) {
            controller->Stopball();
        }
        speed = 0;
        holder = true;
        nik = true;
        if constexpr (Rows::clearsPointAtTake) {
            point = false;
        }
        fm->hasReachedBall = true;
        if (!throwToBowler) {
            ThrowToBowler();
            throwToBowler = true;
        }
    }

    // The take's pick-up animation and the start of the throw.
    void ThrowToBowler() {
        platform::debugLog().write("Throw to bowler", "a fielder throws the ball to the bowler");
        platform::setBool(feild, "idled", false);
        platform::setBool(feild, "runs", false);
        const double height = ball->position().y;
        if (height <= FieldingRules::kLowTakeHeight) {
            platform::setBool(feild, "pick", true);
        } else if (height <= FieldingRules::kMiddleTakeHeight) {
            platform::setBool(feild, "mm", true);
        } else {
            platform::setBool(feild, "uu", true);
        }
        platform::setBool(feild, "gg", true);
        show(dball, false);
        show(bball, true);
        if (keep) {
            ball->setPosition(keep->position());
        }
        fm->hasReachedBall = true;
        dont = 1;
        this->startRoutine("Waitth", Waitth());
    }

    void runTowards(platform::Vec3 destination) {
        if (nik) {
            return;
        }
        platform::setBool(feild, "idled", false);
        platform::setBool(feild, "runs", true);
        const platform::Vec3 here = this->transform().position();
        moveTo(platform::moveTowards(platform::Vec3(here.x, startY, here.z),
                                     platform::Vec3(destination.x, startY, destination.z),
                                     speed * this->time().deltaTime()));
        // Measured to the marker whichever way the run goes.
        if (tdis < FieldingRules::kMarkerReach) {
            point = false;
            nik = true;
            platform::setBool(feild, "runs", false);
            platform::setBool(feild, "idled", true);
        }
    }

    // This fielder is the roster's nearest to the landing marker.
    bool nearestToMarker() const {
        if (!fm || !targ) {
            return false;
        }
        for (const platform::GameObject* other : fm->fielders) {
            if (other != &this->gameObject() &&
                glm::distance(other->transform().position(), targ->position()) < tdis) {
                return false;
            }
        }
        return true;
    }

    // This fielder is the roster's nearest to the ball.
    bool nearestToBall() const {
        if (!fm || !ball) {
            return false;
        }
        for (const platform::GameObject* other : fm->fielders) {
            if (other != &this->gameObject() &&
                glm::distance(other->transform().position(), ball->position()) < distance) {
                return false;
            }
        }
        return true;
    }

    // Turns about the vertical axis only.
    void face(platform::Vec3 target) {
        const platform::Vec3 here = this->transform().position();
        const platform::Vec3 level(target.x, here.y, target.z);
        if (glm::length(level - here) > 1e-5f) {
            this->transform().lookAt(level);
        }
    }

    // A fielder is a kinematic figure: its body follows the transform.
    void moveTo(platform::Vec3 position) { this->transform().setPosition(position); }

    bool isBowler() const { return this->gameObject().compareTag("Bowler"); }

    // The ball's body, through the throw rule that sits on it.
    platform::RigidBody* ballBody() const {
        return bat ? bat->gameObject().template getComponent<platform::RigidBody>() : nullptr;
    }
};

}  // namespace game
