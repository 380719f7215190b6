#include "match/delivery_reset.h"

#include "batsmen/batsmanmove.h"
#include "match/wicketnoball.h"

namespace game {

namespace {
platform::InstanceSlot<InningsManager> battingManager;
platform::InstanceSlot<InningsManager> ballingManager;
platform::InstanceSlot<InningsBowler> battingBowler;
platform::InstanceSlot<InningsBowler> ballingBowler;
}  // namespace

InningsManager* InningsManager::of(Innings innings) {
    return innings == Innings::batting ? battingManager.get() : ballingManager.get();
}

void InningsManager::claimInningsSlot(Innings innings) {
    (innings == Innings::batting ? battingManager : ballingManager) = this;
}

InningsBowler* InningsBowler::of(Innings innings) {
    return innings == Innings::batting ? battingBowler.get() : ballingBowler.get();
}

void InningsBowler::claimInningsSlot(Innings innings) {
    (innings == Innings::batting ? battingBowler : ballingBowler) = this;
}

void resetField(Innings innings) {
    if (InningsManager* manager = InningsManager::of(innings)) {
        manager->OnReset();
    }
    if (InningsBowler* bowler = InningsBowler::of(innings)) {
        bowler->ResetPlayer();
    }
}

void creditRuns() {
    if (Batsmanmove::instance) {
        Batsmanmove::instance->Rese();
    }
}

void resetDelivery(Innings innings) {
    resetField(innings);
    creditRuns();
}

Innings currentInnings() {
    return Wicketnoball::instance && !Wicketnoball::instance->balorbat ? Innings::balling : Innings::batting;
}

}  // namespace game
