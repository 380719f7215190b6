#include "fielding/keepe.h"

namespace game {

platform::InstanceSlot<keepe> keepe::instance;

void keepe::onCreate() {
    startpos = transform().position();
}

void keepe::onStart() {
    instance = this;
    feild = gameObject().getComponent<platform::Animator>();
}

void keepe::ResetField() {
    holder = false;
    transform().setPosition(startpos);
    if (feild) {
        feild->setBool("th", false);
    }
    reah = false;
}

}  // namespace game
