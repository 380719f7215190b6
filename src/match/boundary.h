#pragma once
// The boundary judges on the delivered ball: a struck ball that reaches the
// stands scores four if it touched the outfield on the way and six if it did
// not. They also count the ball's ground and pitch contacts after the stroke
// (a catch is a take before any), signal through the umpire camera and reset
// the delivery. `boundary` judges "batting", `Aiboundary` "balling".
#include "match/delivery_reset.h"
#include "match/innings.h"
#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class feildset;

// What the judges of the two innings scenes share.
class BoundaryJudge : public platform::Behaviour {
  public:
    static constexpr double kSignalSeconds = 2.0;
    // The phone's buzz at a four or a six.
    static constexpr int kBuzzMilliseconds = 60;

    // The running innings' judge, or nullptr.
    static BoundaryJudge* of(Innings innings);

    // 1 while the delivery can still score a boundary, 2 once it has.
    int time = 1;
    feildset* fm = nullptr;
    platform::GameObject* six = nullptr;     // the six banner
    platform::GameObject* camump = nullptr;  // the umpire camera
    bool sixx = false;
    bool fourr = false;
    platform::Animator* ump = nullptr;  // the umpire's, with the bools "four" and "six"
    platform::GameObject* four = nullptr;
    // Contacts with the ground or the pitch since the stroke.
    int ca = 0;
    // The ball has touched the outfield since the last reset, before or after the stroke.
    bool obj1 = false;
    // The ball has touched the stands since the last reset.
    bool obj2 = false;
    // A wide was called on this delivery; it bars a boundary.
    bool wide = false;

    void Resets();

  protected:
    void claimInningsSlot(Innings innings);
    // The contact rules; `logsContacts` writes the contact log lines. True when
    // the contact scored a boundary.
    bool judgeContact(Innings innings, const platform::GameObject& other, bool logsContacts);
    void raiseSignal();
    void lowerSignal();
};

// One judge with the rows of its innings.
template <class Self, class Rows>
class BoundaryTwin : public BoundaryJudge {
  public:
    static inline platform::InstanceSlot<Self> instance;

    void onStart() override;
    void onCollisionEnter(const platform::Collision& collision) override {
        if (judgeContact(Rows::innings, *collision.other, Rows::logsContacts)) {
            resetsAtBoundary_ = resetsSoFar(Rows::innings);
            this->startRoutine("Waitthreesec", Waitthreesec());
        }
    }

    // The signal, 2 s after the boundary.
    platform::Routine Waitthreesec() {
        co_await platform::waitSeconds(kSignalSeconds);
        raiseSignal();
        this->startRoutine("Waitthree", Waitthree());
    }

    // The reset, 2 s after the signal.
    platform::Routine Waitthree() {
        co_await platform::waitSeconds(kSignalSeconds);
        // Credited while the boundary's flags still stand, so no running runs are added; a
        // delivery another settled first has had its runs credited already.
        const bool first = resetsSoFar(Rows::innings) == resetsAtBoundary_;
        if (first) {
            creditRuns();
        }
        lowerSignal();
        resetFieldOnce(Rows::innings, resetsAtBoundary_);
    }

  private:
    unsigned long resetsAtBoundary_ = 0;
};

struct boundaryRows {
    static constexpr Innings innings = Innings::batting;
    static constexpr bool balorbat = true;
    static constexpr bool logsContacts = true;
};

struct AiboundaryRows {
    static constexpr Innings innings = Innings::balling;
    static constexpr bool balorbat = false;
    static constexpr bool logsContacts = false;
};

class boundary : public BoundaryTwin<boundary, boundaryRows> {};
class Aiboundary : public BoundaryTwin<Aiboundary, AiboundaryRows> {};

}  // namespace game
