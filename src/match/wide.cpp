/*
 * Calls a wide when the ball enters this trigger volume and carries the call through to the
 * delivery's reset. onTriggerEnter books the extra at once, then two chained routines take over:
 * the banner stands for 2 s, the umpire's signal and camera for 2 more, and then the reset is
 * asked for. endDelivery cuts that chain short if a reset comes first.
 */
#include "match/wide.h"

#include "match/scorecard.h"

#include "batting/delivered_ball.h"
#include "fielding/keepe.h"
#include "fielding/keeper.h"
#include "match/boundary.h"
#include "match/delivery_reset.h"
#include "match/over.h"
#include "match/score.h"
#include "match/wicketnoball.h"

namespace game {

namespace {

constexpr double kSignalSeconds = 2.0;

}  // namespace

platform::InstanceSlot<Wide> Wide::inScene;

void Wide::onCreate() {
    inScene = this;
}

void Wide::endDelivery() {
    // With no call pending nothing may be touched: the umpire camera is shared with Wicketnoball,
    // and hiding it here would cut off a dismissal's signal. Either routine can be the pending
    // one, since the first starts the second.
    if (!isRoutineRunning("Waitthreesec") && !isRoutineRunning("Waitthree")) {
        return;
    }
    stopRoutine("Waitthreesec");
    stopRoutine("Waitthree");
    if (ump) {
        ump->setBool("wide", false);
    }
    show(wides, false);
    if (Wicketnoball::instance) {
        show(Wicketnoball::instance->camump, false);
    }
}

void Wide::onStart() {
    startp = transform().position();
}

void Wide::onTriggerStay(platform::Collider& other) {
    if (other.gameObject().compareTag("Batsman")) {
        // The drift adds up in startp, not in the transform: from x = 1.0, three steps give 1.6.
        startp.x += kDrift;
        transform().setPosition(startp);
    }
}

void Wide::onTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().compareTag("Ball")) {
        return;
    }
    const Innings innings = currentInnings();
    DeliveredBall* ball = DeliveredBall::of(innings);
    // A ball that came off the bat is no wide, even in the moment before the ball
    // controller switches the volume off.
    if (!ball || ball->touched || ball->stupo || ball->toed) {
        return;
    }
    // One wide per delivery: a ball that comes back into the volume is not a second
    // extra, and the release is taken off the over only once.
    if (ball->notwide) {
        return;
    }
    Scorecard::Credit(innings, RunKind::Wide, 1);
    if (BoundaryJudge* judge = BoundaryJudge::of(innings)) {
        judge->wide = true;
    }
    if (Over::instance) {
        Over::instance->ovrs -= 1;
    }
    show(wides, true);
    ball->notwide = true;
    // Taken at the call, not when the waits end: the count handed over 4 s later still tells which
    // delivery the reset was meant for.
    resetsAtWide_ = resetsSoFar(innings);
    startRoutine("Waitthreesec", Waitthreesec());
    setKeeperWide(true);
}

void Wide::setKeeperWide(bool called) {
    if (currentInnings() == Innings::batting) {
        if (keepe::instance) {
            keepe::instance->wee = called;
        }
    } else if (keeper::instance) {
        keeper::instance->wee = called;
    }
}

platform::Routine Wide::Waitthreesec() {
    co_await platform::waitSeconds(kSignalSeconds);
    if (ump) {
        ump->setBool("wide", true);
    }
    if (Wicketnoball::instance) {
        show(Wicketnoball::instance->stad, true);
        show(Wicketnoball::instance->camump, true);
    }
    show(wides, false);
    startRoutine("Waitthree", Waitthree());
}

platform::Routine Wide::Waitthree() {
    co_await platform::waitSeconds(kSignalSeconds);
    if (ump) {
        ump->setBool("wide", false);
    }
    if (Wicketnoball::instance) {
        show(Wicketnoball::instance->camump, false);
    }
    setKeeperWide(false);
    resetDeliveryOnce(currentInnings(), resetsAtWide_);
}

}  // namespace game
