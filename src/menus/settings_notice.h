#pragma once
// The line that tells the player their settings could not be read or a change to them could
// not be saved: beside the control that changed it, once.
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class SettingsNotice : public platform::Behaviour {
  public:
    platform::Label* label = nullptr;         // on a shown object (empty until there is something to say)
    platform::GameObject* backing = nullptr;  // a dark strip behind the words, shown with them

    void onStart() override { onFrame(); }
    // Every frame: a change that failed shows at once, and stays until the screen is left.
    void onFrame() override;
};

}  // namespace game
