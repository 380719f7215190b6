#pragma once
// Makes the running rules visible: the run button says what its next press does
// ("Run", "Second run", "Go back"; a further press stops all running, "Stop"),
// and each run completed shows beside the score as "+1", "+2" until the reset.
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class RunFeedback : public platform::Behaviour {
  public:
    platform::Button* runButton = nullptr;
    platform::Label* runsLabel = nullptr;  // "+1", "+2" beside the score

    // The caption for a striker who has had `presses` presses and completed `runs` runs.
    static const char* captionFor(int presses, int runs);

    void onFrame() override;

  private:
    int shownRuns_ = 0;
};

}  // namespace game
