#pragma once
// The over label: completed overs and balls of the current over.
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class Overdisplay : public platform::Behaviour {
  public:
    platform::Label* ov = nullptr;

    void onStart() override;
    void onFrame() override;
};

}  // namespace game
