#include "match/boundary.h"

#include "match/wicketnoball.h"
#include "presentation/movecam.h"

namespace game {

namespace {
platform::InstanceSlot<BoundaryJudge> battingJudge;
platform::InstanceSlot<BoundaryJudge> ballingJudge;
}  // namespace

platform::InstanceSlot<boundary> boundary::instance;

BoundaryJudge* BoundaryJudge::of(Innings innings) {
    return innings == Innings::batting ? battingJudge.get() : ballingJudge.get();
}

void BoundaryJudge::claimInningsSlot(Innings innings) {
    (innings == Innings::batting ? battingJudge : ballingJudge) = this;
}

void BoundaryJudge::Resets() {
    obj1 = false;
    obj2 = false;
    if (four) {
        four->setActive(false);
    }
    if (six) {
        six->setActive(false);
    }
    time = 1;
    sixx = false;
    fourr = false;
    ca = 0;
    wide = false;
    if (Movecam::instance) {
        Movecam::instance->stp = false;
    }
}

void boundary::onStart() {
    instance = this;
    claimInningsSlot(Innings::batting);
    if (Wicketnoball::instance) {
        Wicketnoball::instance->balorbat = true;
    }
}

}  // namespace game
