#pragma once
// Controls that cannot be used while the umpire signals (a dismissal, a boundary, a wide) or
// the dismissal banner shows: the reset and run buttons. They go while it lasts and come back
// after only if no reset came in between (a reset puts every control where it belongs).
#include <vector>

#include "match/innings.h"
#include "platform/behaviour.h"

namespace game {

class ControlsUnderSignal : public platform::Behaviour {
  public:
    Innings innings = Innings::batting;
    platform::GameObject* banner = nullptr;  // the dismissal banner
    std::vector<platform::GameObject*> controls;

    void onFrame() override;

    // A signal or the banner shows now.
    bool covered() const;

  private:
    std::vector<platform::GameObject*> hidden_;
    unsigned long resetsWhenHidden_ = 0;
};

}  // namespace game
