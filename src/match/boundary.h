#pragma once
// The boundary judge on the delivered ball. Scoring fours and sixes and its
// umpire signal come with the umpiring; here are the delivery's flags, the
// innings flag it writes and its reset.
#include "match/innings.h"
#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

class feildset;

// What the judges of the two innings scenes share.
class BoundaryJudge : public platform::Behaviour {
  public:
    // The running innings' judge, or nullptr.
    static BoundaryJudge* of(Innings innings);

    // 1 while the delivery can still score a boundary, 2 once it has.
    int time = 1;
    feildset* fm = nullptr;
    platform::GameObject* six = nullptr;
    platform::GameObject* camump = nullptr;
    bool sixx = false;
    bool fourr = false;
    platform::Animator* ump = nullptr;
    platform::GameObject* four = nullptr;
    // Contacts with the ground or the pitch since the stroke.
    int ca = 0;
    bool obj1 = false;
    bool obj2 = false;
    // A wide was called on this delivery; it bars a boundary.
    bool wide = false;

    void Resets();

  protected:
    void claimInningsSlot(Innings innings);
};

class boundary : public BoundaryJudge {
  public:
    static platform::InstanceSlot<boundary> instance;
    void onStart() override;
};

}  // namespace game
