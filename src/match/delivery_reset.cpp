/*
 * Ends a delivery and readies the scene for the next one, reaching the objects of either innings
 * through shared slots. Managers and bowlers put themselves into the slot of their innings, and
 * the free functions look them up there, passing over whatever is not registered. A counter for
 * each innings goes up with every field reset. Code that waits before settling compares it with
 * the value it noted earlier, so a delivery already reset is left alone.
 */
#include "match/delivery_reset.h"

#include "batsmen/batsmanmove.h"
#include "batting/delivered_ball.h"
#include "fielding/feildset.h"
#include "fielding/fielde.h"
#include "fielding/fielder.h"
#include "fielding/keepe.h"
#include "fielding/keeper.h"
#include "match/boundary.h"
#include "match/wicketnoball.h"
#include "match/wide.h"
#include "platform/log.h"

namespace game {

namespace {
// Index 0 counts batting, index 1 balling. The counts only grow here and are compared for equality
// alone, so a reset in one innings does not disturb a settler waiting in the other.
unsigned long resetsOf[2] = {0, 0};
unsigned long& resets(Innings innings) {
    return resetsOf[innings == Innings::batting ? 0 : 1];
}

platform::InstanceSlot<InningsManager> battingManager;
platform::InstanceSlot<InningsManager> ballingManager;
platform::InstanceSlot<InningsBowler> battingBowler;
platform::InstanceSlot<InningsBowler> ballingBowler;
}  // namespace

InningsManager* InningsManager::of(Innings innings) {
    return innings == Innings::batting ? battingManager.get() : ballingManager.get();
}

// The conditional yields the slot itself, not a copy, so the assignment registers this object
// under the chosen innings.
void InningsManager::claimInningsSlot(Innings innings) {
    (innings == Innings::batting ? battingManager : ballingManager) = this;
}

InningsBowler* InningsBowler::of(Innings innings) {
    return innings == Innings::batting ? battingBowler.get() : ballingBowler.get();
}

void InningsBowler::claimInningsSlot(Innings innings) {
    (innings == Innings::batting ? battingBowler : ballingBowler) = this;
}

void InningsBowler::takeReturnedBall(platform::Animator* figure, double height, platform::GameObject* inHand,
                                     platform::GameObject* inPlay) {
    // A null pose leaves the figure's animation as it was, but the ball still changes hands below.
    const char* pose = FieldingRules::pickUpPose(height);
    if (pose && figure) {
        figure->setBool(pose, true);
        figure->setBool("gg", true);
    }
    if (inHand) {
        inHand->setActive(true);
    }
    if (inPlay) {
        inPlay->setActive(false);
    }
}

namespace {

// The two fielder classes are reached by component type, so the caller must name the class that
// stands in the running scene. Roster entries that are null or lack that component are skipped.
template <class FielderClass>
void endDeliveryOfFielders(const feildset& roster) {
    for (platform::GameObject* entry : roster.fielders) {
        if (FielderClass* fielder = entry ? entry->getComponent<FielderClass>() : nullptr) {
            fielder->endDelivery();
        }
    }
}

}  // namespace

void endDeliveryOfField(Innings innings) {
    if (const feildset* roster = feildset::instance.get()) {
        if (innings == Innings::batting) {
            endDeliveryOfFielders<Fielde>(*roster);
        } else {
            endDeliveryOfFielders<Fielder>(*roster);
        }
    }
    if (innings == Innings::batting) {
        if (keepe::instance) {
            keepe::instance->endDelivery();
        }
    } else if (keeper::instance) {
        keeper::instance->endDelivery();
    }
    if (Wide::inScene) {
        Wide::inScene->endDelivery();
    }
}

void resetField(Innings innings) {
    // Counted before anything is called, so code that compares counts during the reset already
    // finds this delivery settled.
    ++resets(innings);
    if (Wicketnoball::instance) {
        Wicketnoball::instance->endDelivery();
    }
    if (InningsManager* manager = InningsManager::of(innings)) {
        manager->OnReset();
    }
    endDeliveryOfField(innings);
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

unsigned long resetsSoFar(Innings innings) {
    return resets(innings);
}

// With 4 noted at the start, a reset by someone else makes the count 5, and this call only logs.
// If it is still 4, the reset runs and moves it to 5, which shuts out the next settler that noted
// 4.
void resetDeliveryOnce(Innings innings, unsigned long resetsWhenStarted) {
    if (resets(innings) != resetsWhenStarted) {
        platform::debugLog().write("second reset of a delivery dropped");
        return;
    }
    resetDelivery(innings);
}

void resetFieldOnce(Innings innings, unsigned long resetsWhenStarted) {
    if (resets(innings) != resetsWhenStarted) {
        platform::debugLog().write("second reset of a delivery dropped");
        return;
    }
    resetField(innings);
}

// Routines are looked up by name, so renaming one in a judge without changing it here would make
// that judge look idle. An unregistered judge counts as not signalling.
bool judgeIsSettling(Innings innings) {
    // A judge settles a delivery while its signal's routines are pending.
    const auto signalling = [](const platform::Behaviour* judge) {
        return judge && (judge->isRoutineRunning("Waitthreesec") || judge->isRoutineRunning("Waitthree"));
    };
    return signalling(Wicketnoball::instance.get()) || signalling(BoundaryJudge::of(innings)) ||
           signalling(Wide::inScene.get());
}

// With no dismissal desk registered the answer is batting.
Innings currentInnings() {
    return Wicketnoball::instance && !Wicketnoball::instance->balorbat ? Innings::balling : Innings::batting;
}

}  // namespace game
