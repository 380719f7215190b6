#include "presentation/run_feedback.h"

#include <string>

#include "batsmen/batsmanmove.h"
#include "platform/log.h"

namespace game {

const char* RunFeedback::captionFor(RunPress next, int runs) {
    switch (next) {
        case RunPress::Start:
            return runs <= 0 ? "Run" : runs == 1 ? "Second run" : "Third run";
        case RunPress::TurnBack:
            return "Go back";
        case RunPress::None:
            break;
    }
    // Nothing to run yet reads as the first press will; after runs, nothing more to run.
    return runs <= 0 ? "Run" : "Stay";
}

void RunFeedback::onFrame() {
    const Batsmanmove* striker = Batsmanmove::instance.get();
    if (!striker) {
        return;
    }
    if (runButton) {
        const RunPress next = striker->NextPress();
        runButton->text = captionFor(next, striker->poi);
        // Long captions in a smaller face, so each fits the button.
        runButton->fontSize = next == RunPress::Start && striker->poi >= 1 ? 26.0f : 32.0f;
    }
    if (striker->poi != shownRuns_) {
        if (striker->poi > shownRuns_) {
            platform::debugLog().write("run completed: " + std::to_string(striker->poi));
        }
        shownRuns_ = striker->poi;
        if (runsLabel) {
            runsLabel->text = shownRuns_ > 0 ? "+" + std::to_string(shownRuns_) : "";
            runsLabel->gameObject().setActive(shownRuns_ > 0);
        }
    }
}

}  // namespace game
