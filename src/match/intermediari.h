#pragma once
// The innings-break screens "Tobat" and "Toball": the target, and the button
// that starts the second innings.
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class Intermediari : public platform::Behaviour {
  public:
    platform::Label* Src = nullptr;
    // The target last shown.
    int bb = 0;

    void onStart() override;
    void onFrame() override;

    void Tobat();
    void Tobal();
};

}  // namespace game
