/*
 * Chases a ball in play, takes it, holds it and throws it, then returns to the place stored at
 * creation. Each physics tick turns the figure and either runs the chase or walks a fielder
 * without the ball home. A take sets `holder`, `dont` and `throwToBowler` and starts two timed
 * routines in a row: `Waitthreesec` throws, then `Waitthree` clears those flags for the next ball.
 */
#include "fielding/ai_feilder.h"

#include "batting/delivered_ball.h"
#include "fielding/field_lookups.h"
#include "fielding/fielder_base.h"
#include "match/boundary.h"
#include "match/delivery_reset.h"
#include "match/innings.h"
#include "match/wicketnoball.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace game {

namespace {

// With no judge the count is 0, so a take is then treated as a catch.
int groundContacts() {
    const BoundaryJudge* judge = BoundaryJudge::of(Innings::balling);
    return judge ? judge->ca : 0;
}

}  // namespace

void AiFeilder::onCreate() {
    startpos = transform().position();
}

void AiFeilder::onStart() {
    instance = this;
    feild = gameObject().getComponent<platform::Animator>();
    startSpeed = speed;
    startY = transform().position().y;
    findFieldingObjects(runtime(), bowler, bat, fm);
    Reached = false;
}

// `dont` is set from the take until `Waitthree` ends, and during that time the figure faces the
// bowler instead of the ball.
void AiFeilder::onPhysics() {
    if (!dont) {
        if (ball) {
            face(ball->position());
        }
    } else if (bowler) {
        face(bowler->position());
    }
    const DeliveredBall* controller = DeliveredBall::of(Innings::balling);
    const bool inPlay = controller && controller->toed;
    if (ball && inPlay && fm && !fm->hasReachedBall && !isBowler()) {
        CheckDistanceFromBall();
    }
    // `holder` keeps the fielder with the ball where he took it; without that test he would walk
    // home before throwing.
    if (fm && fm->hasReachedBall && !holder) {
        ReachBall();
    } else if (!inPlay && !holder) {
        // A chase that ended without a take (a boundary, the keeper's ball, the
        // manual reset) leaves it off its place; nobody else puts it back.
        ReachBall();
    }
}

void AiFeilder::onTriggerEnter(platform::Collider& /*other*/) {
    ballInRange = true;
}

void AiFeilder::onTriggerExit(platform::Collider& other) {
    ballInRange = false;
    if (other.gameObject().compareTag("Ball")) {
        // Restores the speed that a take set to 0 or a distant ball changed.
        speed = startSpeed;
    }
}

// Uses `ball` and `fm` unchecked; `onPhysics` tests both before the call. The distance includes
// height, so a ball 12 units straight above counts as 12 away and lies in the chase band, not the
// near one.
void AiFeilder::CheckDistanceFromBall() {
    distance = glm::distance(transform().position(), ball->position());
    const int contacts = groundContacts();
    if (distance > kNearDistance && distance < kChaseDistance) {
        FollowBall();
    }
    if (distance < kNearDistance) {
        // At 8 units, a ball that has touched the ground is run at directly, while one still in
        // the air is only lined up sideways by `Adj`.
        if (contacts >= 1) {
            FollowBall();
        } else {
            Adj();
        }
    }
    if (distance > kFarDistance) {
        speed = kFarSpeed;
    } else if (distance > kSpeedGrowthBand && distance < kFarDistance) {
        // Adds 1 unit a second to the speed for each second the ball stays in this band.
        speed += time().deltaTime();
    }
    if (distance < kTakeDistance) {
        show(dball, false);
        show(bball, true);
        if (contacts <= 0) {
            if (Wicketnoball::instance) {
                Wicketnoball::instance->Raise(Dismissal::Caught, gameObject().name());
            }
            show(wicket, true);
        }
        if (DeliveredBall* controller = DeliveredBall::of(Innings::balling)) {
            controller->Stopball();
        }
        speed = 0;
        dont = true;
        holder = true;
        // Ends the chase: from the next tick `onPhysics` skips this method while the flag stands.
        fm->hasReachedBall = true;
        if (!throwToBowler) {
            ThrowToBowler();
            throwToBowler = true;
        }
    }
}

void AiFeilder::FollowBall() {
    platform::setBool(feild, "idled", false);
    platform::setBool(feild, "runs", true);
    const platform::Vec3 here = transform().position();
    // Both points lie at `startY`, so a high ball cannot lift the fielder off the ground.
    // `moveTowards` stops at the target; at speed 7 a tick of 0.02 s covers at most 0.14 units.
    moveTo(platform::moveTowards(platform::Vec3(here.x, startY, here.z),
                                 platform::Vec3(ball->position().x, startY, ball->position().z),
                                 speed * time().deltaTime()));
}

// Along x at the depth it has reached: held at its first depth, a fielder that
// had run in from 25 would be put back there in one tick.
void AiFeilder::Adj() {
    const platform::Vec3 here = transform().position();
    moveTo(platform::moveTowards(platform::Vec3(here.x, startY, here.z),
                                 platform::Vec3(ball->position().x, startY, here.z),
                                 speed * time().deltaTime()));
}

void AiFeilder::ThrowToBowler() {
    platform::debugLog().write("Throw to bowler", "a fielder throws the ball to the bowler");
    platform::setBool(feild, "idled", false);
    platform::setBool(feild, "runs", false);
    // The pose depends on the ball's height at the take, so it must be chosen before the ball is
    // moved to the hand below.
    if (const char* pose = FieldingRules::pickUpPose(ball->position().y)) {
        platform::setBool(feild, pose, true);
        platform::setBool(feild, "gg", true);
    }
    show(dball, false);
    show(bball, true);
    if (keep) {
        ball->setPosition(keep->position());
    }
    fm->hasReachedBall = true;
    resetsAtTake_ = resetsSoFar(Innings::balling);
    // A `Waitthree` left from an earlier take would clear `holder` and move the fielder home in
    // the middle of this one.
    stopRoutine("Waitthree");
    startRoutine("Waitthreesec", Waitthreesec());
}

platform::Routine AiFeilder::Waitthreesec() {
    co_await platform::waitSeconds(kHoldBeforeThrow);
    const bool throwing = feild && feild->currentStateName() == "throw";
    const bool sameDelivery = resetsSoFar(Innings::balling) == resetsAtTake_;
    if (ball && !isBowler() && !throwing && sameDelivery) {
        if (keep) {
            ball->setPosition(keep->position());
        }
        platform::RigidBody* body = bat ? bat->gameObject().getComponent<platform::RigidBody>() : nullptr;
        if (body && bowler) {
            const platform::Vec3 from = transform().position();
            const platform::Vec3 to = bowler->position();
            // Only the distance across the ground counts: offsets of 3 in x and 4 in z give 5,
            // whatever the height difference.
            const float seconds = FieldingRules::throwSecondsFor(
                glm::length(platform::Vec3(to.x - from.x, 0, to.z - from.z)), throwSpeed);
            body->setVelocity(bat->CalculateThrowSpeed(from, to, seconds));
        }
    }
    // This runs even when the throw was skipped, so the ball in the hand and the poses are cleared
    // after a reset too.
    show(dball, true);
    show(bball, false);
    platform::setBool(feild, "idled", true);
    platform::setBool(feild, "runs", false);
    platform::setBool(feild, "uu", false);
    platform::setBool(feild, "mm", false);
    platform::setBool(feild, "pick", false);
    startRoutine("Waitthree", Waitthree());
}

// Ends 1.5 + 2 = 3.5 s after the take. Until then `holder` blocks the walk home and
// `throwToBowler` blocks a second throw.
platform::Routine AiFeilder::Waitthree() {
    co_await platform::waitSeconds(kBackAtPlaceAfterThrow);
    holder = false;
    moveTo(startpos);
    throwToBowler = false;
    dont = false;
}

// Moves towards `startpos`, not the ball. At 15 units a second, a fielder 30 units away needs 2 s.
void AiFeilder::ReachBall() {
    moveTo(platform::moveTowards(transform().position(), startpos, kWalkBackSpeed * time().deltaTime()));
    platform::setBool(feild, "runs", false);
    platform::setBool(feild, "pick", false);
    platform::setBool(feild, "idled", true);
}

// Clears the take's flags here, in `fm` and in `Wicketnoball`, but leaves the figure where it
// stands.
void AiFeilder::Tre() {
    ballInRange = false;
    throwToBowler = false;
    platform::setBool(feild, "runs", false);
    if (fm) {
        fm->hasReachedBall = false;
    }
    holder = false;
    if (Wicketnoball::instance) {
        Wicketnoball::instance->offf = 0;
        Wicketnoball::instance->wicket = false;
    }
    platform::debugLog().write("not", "a fielder is back in his place");
}

// Does at once what the end of `Waitthree` does, and clears the poses as well. Speed and
// `fm->hasReachedBall` are left alone.
void AiFeilder::ResetField() {
    holder = false;
    moveTo(startpos);
    platform::setBool(feild, "idled", true);
    platform::setBool(feild, "runs", false);
    platform::setBool(feild, "uu", false);
    platform::setBool(feild, "mm", false);
    platform::setBool(feild, "pick", false);
    throwToBowler = false;
    dont = false;
}

void AiFeilder::face(platform::Vec3 target) {
    const platform::Vec3 here = transform().position();
    // The target is brought to the figure's own height so that it turns without tilting. A target
    // at the same spot gives no direction to look in, hence the length test.
    const platform::Vec3 level(target.x, here.y, target.z);
    if (glm::length(level - here) > 1e-5f) {
        transform().lookAt(level);
    }
}

}  // namespace game
