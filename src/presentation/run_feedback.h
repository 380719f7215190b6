#pragma once
// Makes the running rules visible: the run button says what its next press does
// ("Run", "Second run", "Third run", "Go back"; "Stay" when a press does nothing),
// and each run completed shows beside the score as "+1", "+2" until the reset.
#include "batsmen/batsmanmove.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class RunFeedback : public platform::Behaviour {
  public:
    platform::Button* runButton = nullptr;
    platform::Label* runsLabel = nullptr;  // "+1", "+2" beside the score

    // The caption for the next press, with `runs` runs completed.
    static const char* captionFor(RunPress next, int runs);

    void onFrame() override;

  private:
    int shownRuns_ = 0;
};

}  // namespace game
