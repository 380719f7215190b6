#pragma once
// The line that tells the player their progress was not saved, or that their saved
// tournament could not be read: on the screens they look at after a save point.
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class SaveNotice : public platform::Behaviour {
  public:
    platform::Label* label = nullptr;
    platform::GameObject* backing = nullptr;  // a dark strip behind the words, shown with them
    // The tournament's entry also says when the saved tournament could not be read.
    bool withReadProblem = false;

    void onStart() override { onFrame(); }
    // Every frame: a save made while the screen is up (the schedule saves as it loads) shows at once.
    void onFrame() override;
};

}  // namespace game
