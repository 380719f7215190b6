#include "match/wicketnoball.h"

#include "batsmen/batsmanmove.h"
#include "fielding/feildset.h"
#include "match/delivery_reset.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "platform/web.h"

namespace game {

platform::InstanceSlot<Wicketnoball> Wicketnoball::instance;

// Filled before any first-frame hook as well: the boundary judge writes
// `balorbat` through the slot in its own.
void Wicketnoball::onCreate() {
    instance = this;
}

void Wicketnoball::Raise(Dismissal kind, const std::string& fielder) {
    if (!wicket) {
        how = kind;
        byFielder = fielder;
    }
    wicket = true;
}

void Wicketnoball::onStart() {
    instance = this;
}

void Wicketnoball::onFrame() {
    if (offf == 1) {
        return;
    }
    if (noball) {
        // A no-ball is worth one run to the batting side, once per delivery; the
        // latch also keeps a raised dismissal from counting until the reset.
        Scorecard::Credit(balorbat ? Innings::batting : Innings::balling, RunKind::NoBall, 1);
        offf = 1;
        return;
    }
    if (wicket) {
        offf = 1;
        countwick += 1;
        platform::web::buzz(runtime(), kBuzzMilliseconds);
        // A run-out may take the non-striker; every other way out is the striker's.
        const bool strikerOut =
            how != Dismissal::RunOut || !Batsmanmove::instance || Batsmanmove::instance->StrikerRunOut();
        Scorecard::WicketFalls(how, strikerOut, byFielder);
        if (fm) {
            fm->hasReachedBall = true;
        }
        resetsAtWicket_ = resetsSoFar(balorbat ? Innings::batting : Innings::balling);
        startRoutine("Waitthreesec", Waitthreesec());
    }
}

void Wicketnoball::endDelivery() {
    // Settled by another before the signal went up: no signal, and no second reset.
    stopRoutine("Waitthreesec");
}

platform::Routine Wicketnoball::Waitthreesec() {
    co_await platform::waitSeconds(kSignalSeconds);
    if (ump) {
        ump->setBool("out", true);
    }
    show(stad, true);
    show(camump, true);
    show(wick, false);
    startRoutine("Waitthree", Waitthree());
}

platform::Routine Wicketnoball::Waitthree() {
    co_await platform::waitSeconds(kSignalSeconds);
    if (ump) {
        ump->setBool("out", false);
    }
    show(camump, false);
    resetDeliveryOnce(balorbat ? Innings::batting : Innings::balling, resetsAtWicket_);
}

}  // namespace game
