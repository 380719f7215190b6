#include "fielding/feildset.h"

#include "fielding/fielde.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<feildset> feildset::instance;

void feildset::onCreate() {
    instance = this;
}

void feildset::onStart() {
    hasReachedBall = false;
}

void feildset::Nos() {
    for (platform::GameObject* entry : fielders) {
        if (Fielde* fielder = entry ? entry->getComponent<Fielde>() : nullptr) {
            fielder->Reached = false;
            fielder->holder = false;
            fielder->react = false;
            // Written inside the loop: an empty roster keeps the flag as it was.
            hasReachedBall = false;
        }
    }
}

void feildset::Resetfeilder() {
    if (runtime().activeSceneName() != "batting") {
        return;
    }
    for (platform::GameObject* entry : fielders) {
        if (Fielde* fielder = entry ? entry->getComponent<Fielde>() : nullptr) {
            fielder->point = false;
            fielder->react = false;
            fielder->nik = false;
            fielder->holder = false;
            fielder->dont = 0;
        }
    }
}

}  // namespace game
