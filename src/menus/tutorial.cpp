/*
 * Opening one help panel does not close the other, so Back hides both and works whichever was
 * opened.
 */
#include "menus/tutorial.h"

#include "platform/runtime.h"

namespace game {

void Tutorial::Battut() {
    if (bat) {
        bat->setActive(true);
    }
}

void Tutorial::Ballut() {
    if (ball) {
        ball->setActive(true);
    }
}

void Tutorial::Back() {
    if (ball) {
        ball->setActive(false);
    }
    if (bat) {
        bat->setActive(false);
    }
}

void Tutorial::Mer() {
    runtime().loadScene("mainmenu");
}

}  // namespace game
