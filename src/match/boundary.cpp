/*
 * Turns the ball's contacts into boundary scores and the umpire's signal. A contact updates the
 * delivery's flags and, when it scores, credits the runs at once and returns true, on which the
 * twin's routines raise the signal, lower it and ask for the reset. The flags last from one
 * `Resets` to the next, so that call is what lets the next delivery score.
 */
#include "match/boundary.h"

#include "batting/delivered_ball.h"
#include "fielding/feildset.h"
#include "match/delivery_reset.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/wicketnoball.h"
#include "platform/log.h"
#include "platform/web.h"
#include "presentation/movecam.h"

namespace game {

namespace {
platform::InstanceSlot<BoundaryJudge> battingJudge;
platform::InstanceSlot<BoundaryJudge> ballingJudge;

}  // namespace

BoundaryJudge* BoundaryJudge::of(Innings innings) {
    return innings == Innings::batting ? battingJudge.get() : ballingJudge.get();
}

void BoundaryJudge::claimInningsSlot(Innings innings) {
    (innings == Innings::batting ? battingJudge : ballingJudge) = this;
}

bool BoundaryJudge::judgeContact(Innings innings, const platform::GameObject& other, bool logsContacts) {
    const DeliveredBall* ball = DeliveredBall::of(innings);
    const bool struck = ball && ball->some;
    if (other.compareTag("Ground")) {
        obj1 = true;
        if (struck) {
            ca += 1;
            if (logsContacts) {
                platform::debugLog().write("coll1", "the struck ball touched the ground");
            }
        }
    }
    // A pitch bounce counts against a catch but leaves `obj1` alone, so by itself it does not turn
    // a six into a four.
    if (other.compareTag("Pitch") && struck) {
        ca += 1;
        if (logsContacts) {
            platform::debugLog().write("coll1", "the struck ball touched the ground");
        }
    }
    if (!other.compareTag("stadium")) {
        return false;
    }
    if (Movecam::instance) {
        Movecam::instance->stp = true;
    }
    obj2 = true;
    if (logsContacts) {
        platform::debugLog().write("collide;", "the ball reached the stands");
    }
    if (fm) {
        fm->hasReachedBall = true;
    }
    // The camera stop, `obj2` and the fielders' flag above are set even when nothing is scored. A
    // second touch of the stands finds `time` at 2 and ends here, so the runs are credited once.
    const bool dismissed = Wicketnoball::instance && Wicketnoball::instance->wicket;
    if (time != 1 || dismissed || wide) {
        return false;
    }
    platform::web::buzz(runtime(), kBuzzMilliseconds);
    // Struck, one bounce on the ground, then the stands: `obj1` is true and `ca` is 1, so 4 is
    // credited; with no ground contact, 6.
    if (obj1) {
        platform::debugLog().write("four", "boundary: four");
        Scorecard::Credit(innings, RunKind::Four, 4);
        time = 2;
        show(four, true);
        fourr = true;
    } else {
        platform::debugLog().write("six", "boundary: six");
        time = 2;
        Scorecard::Credit(innings, RunKind::Six, 6);
        sixx = true;
        show(six, true);
    }
    return true;
}

// Reads `sixx`, so it must run before `Resets` clears it. The banner gives way to the umpire
// camera here.
void BoundaryJudge::raiseSignal() {
    if (ump) {
        ump->setBool(sixx ? "six" : "four", true);
    }
    show(camump, true);
    show(four, false);
    show(six, false);
}

void BoundaryJudge::lowerSignal() {
    if (ump) {
        ump->setBool("six", false);
        ump->setBool("four", false);
    }
    show(camump, false);
}

// Leaves the umpire's bools and camera as they are; `lowerSignal` puts those back.
void BoundaryJudge::Resets() {
    obj1 = false;
    obj2 = false;
    show(four, false);
    show(six, false);
    time = 1;
    sixx = false;
    fourr = false;
    ca = 0;
    wide = false;
    if (Movecam::instance) {
        Movecam::instance->stp = false;
    }
}

// Until this has run, `of` does not find this judge.
template <class Self, class Rows>
void BoundaryTwin<Self, Rows>::onStart() {
    instance = static_cast<Self*>(this);
    claimInningsSlot(Rows::innings);
    if (Wicketnoball::instance) {
        Wicketnoball::instance->balorbat = Rows::balorbat;
    }
}

// `onStart` is defined in this source file, so both twins must be instantiated here for other
// files to link against it.
template class BoundaryTwin<boundary, boundaryRows>;
template class BoundaryTwin<Aiboundary, AiboundaryRows>;

}  // namespace game
