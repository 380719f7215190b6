#pragma once
// The delivery reset of either innings scene as the judges, the keepers and the
// wide see it: the scene's manager puts the field back (`OnReset`), then the
// scene's bowler goes back to his mark (`ResetPlayer`), then the striker credits
// the runs run (`Rese` of `Batsmanmove`). `ManagerScript` and `bal` play the two
// roles in "batting"; the twins of the bowling innings play them in "balling".
#include "match/innings.h"
#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

// The manager whose `OnReset` puts the field back for the next delivery.
class InningsManager : public platform::Behaviour {
  public:
    // The running innings' manager, or nullptr.
    static InningsManager* of(Innings innings);
    virtual void OnReset() = 0;

  protected:
    void claimInningsSlot(Innings innings);
};

// The bowler figure of an innings scene.
class InningsBowler : public platform::Behaviour {
  public:
    static InningsBowler* of(Innings innings);
    // The run-up of this delivery has started.
    virtual bool IsBallThrown() const = 0;
    // He holds the returned ball (by his stumps) until the reset.
    virtual bool HoldsBall() const = 0;
    virtual void ResetPlayer() = 0;

  protected:
    void claimInningsSlot(Innings innings);
    // The bowler takes the returned ball: his catch pose by the ball's height (none
    // between 1.89 and 2.4), the ball in his hand instead of in play.
    static void takeReturnedBall(platform::Animator* figure, double height, platform::GameObject* inHand,
                                 platform::GameObject* inPlay);
};

// `OnReset` of the innings' manager, then what every delivery leaves behind is
// cleared (every fielder of the roster, the keeper, a wide still being signalled),
// then `ResetPlayer` of its bowler. Every settling of a delivery, the manual reset
// included, goes through here, so none of that can outlive the delivery.
void resetField(Innings innings);
// What `resetField` clears after the manager's `OnReset`.
void endDeliveryOfField(Innings innings);
// The whole delivery reset: `resetField`, then `Rese` of the striker.
void resetDelivery(Innings innings);
// The striker's `Rese` alone (the boundary credits first, then resets the field).
void creditRuns();

// Resets of the innings' deliveries so far. A settler that waits (a judge's signal, a
// bowler's hold) notes it when it starts and resets only if no other reset came in
// between: whoever settles a delivery first, it is reset once.
unsigned long resetsSoFar(Innings innings);
// `resetDelivery` / `resetField`, unless a reset came after `resetsWhenStarted`.
void resetDeliveryOnce(Innings innings, unsigned long resetsWhenStarted);
void resetFieldOnce(Innings innings, unsigned long resetsWhenStarted);
// A judge is signalling this delivery (a dismissal, a boundary or a wide): it settles it, and
// the fielding side's takes leave the reset to it.
bool judgeIsSettling(Innings innings);

// The innings of the running scene, as the dismissal desk's flag tells it.
Innings currentInnings();

}  // namespace game
