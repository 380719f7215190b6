/*
 * Keeps the flags of the roster's fielders in step with the run-up, the take and the reset of a
 * delivery. The loops are templates over the fielder class, and the public methods only choose
 * `Fielde` or `Fielder`. The shared `hasReachedBall` is what fielders read to chase or walk back.
 */
#include "fielding/feildset.h"

#include "fielding/fielde.h"
#include "fielding/fielder.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<feildset> feildset::instance;

namespace {

template <class FielderClass, class Action>
void forEachFielder(const std::vector<platform::GameObject*>& fielders, Action&& action) {
    // Null entries and entries without the asked class are skipped, so a call meant for the other
    // scene's class changes nothing.
    for (platform::GameObject* entry : fielders) {
        if (FielderClass* fielder = entry ? entry->getComponent<FielderClass>() : nullptr) {
            action(*fielder);
        }
    }
}

// The flag is written once per entry, inside the loop: an empty roster keeps it.
template <class FielderClass>
void forget(feildset& roster) {
    forEachFielder<FielderClass>(roster.fielders, [&](FielderClass& fielder) {
        fielder.Reached = false;
        fielder.holder = false;
        fielder.react = false;
        // A fielder slowed to a walk by a far ball runs at his own speed again on
        // the next delivery.
        fielder.ResetSpeed();
        roster.hasReachedBall = false;
    });
}

template <class FielderClass>
void markTaken(feildset& roster) {
    forEachFielder<FielderClass>(roster.fielders, [&](FielderClass& fielder) {
        fielder.Reached = true;
        // Written inside the loop as well: with no matching fielder the ball is not marked as
        // taken.
        roster.hasReachedBall = true;
    });
}

// Clears flags only: nobody is moved, and `hasReachedBall` stays up until `No` or `Nos` lowers it.
template <class FielderClass>
void clearDelivery(const std::vector<platform::GameObject*>& fielders) {
    forEachFielder<FielderClass>(fielders, [](FielderClass& fielder) {
        fielder.point = false;
        fielder.react = false;
        fielder.nik = false;
        fielder.holder = false;
        fielder.dont = 0;
    });
}

}  // namespace

void feildset::onCreate() {
    instance = this;
}

void feildset::onStart() {
    hasReachedBall = false;
}

void feildset::Nos() {
    forget<Fielde>(*this);
}

void feildset::No() {
    forget<Fielder>(*this);
}

void feildset::Yess() {
    markTaken<Fielde>(*this);
}

void feildset::Yes() {
    markTaken<Fielder>(*this);
}

void feildset::Resetfeilder() {
    // The running scene decides which class is on the roster; under another scene name nothing is
    // cleared.
    const std::string& scene = runtime().activeSceneName();
    if (scene == "balling") {
        clearDelivery<Fielder>(fielders);
    }
    if (scene == "batting") {
        clearDelivery<Fielde>(fielders);
    }
}

}  // namespace game
