#include "menus/tosss.h"

#include "platform/random.h"
#include "platform/runtime.h"

namespace game {

int Tosss::which = 0;

void Tosss::onStart() {
    val = 0;
    what = 0;
}

void Tosss::Heads() {
    val = 1;
    Tos();
}

void Tosss::Tails() {
    val = 2;
    Tos();
}

void Tosss::Tos() {
    // The coin is weighted: a draw of 0 or 2 is tails, so heads comes up one toss in three.
    const int draw = platform::random().integer(0, 3);
    what = draw == 0 ? 2 : draw;
    platform::GameObject* panel = what == val ? won : loss;
    if (panel) {
        panel->setActive(true);
    }
    if (callButtons) {
        callButtons->setActive(false);
    }
}

void Tosss::Batt() {
    which = 1;
    runtime().loadScene("batting");
}

void Tosss::Ball() {
    which = 2;
    runtime().loadScene("balling");
}

}  // namespace game
