#include "presentation/run_feedback.h"

#include <string>

#include "batsmen/batsmanmove.h"
#include "platform/log.h"

namespace game {

const char* RunFeedback::captionFor(int presses, int runs) {
    if (presses <= 0) {
        return "Run";
    }
    if (presses == 1) {
        // Pressed again before the first run is home, the striker turns back.
        return runs >= 1 ? "Second run" : "Go back";
    }
    return "Stop";
}

void RunFeedback::onFrame() {
    const Batsmanmove* striker = Batsmanmove::instance.get();
    if (!striker) {
        return;
    }
    if (runButton) {
        runButton->text = captionFor(striker->cont, striker->poi);
        // Long captions in a smaller face, so each fits the button.
        runButton->fontSize = striker->cont == 1 && striker->poi >= 1 ? 26.0f : 32.0f;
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
