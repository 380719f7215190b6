#include "fielding/fielde.h"

#include "fielding/feildset.h"
#include "match/wicketnoball.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<Fielde> Fielde::instance;

void Fielde::onCreate() {
    startpos = transform().position();
}

void Fielde::onStart() {
    instance = this;
    feild = gameObject().getComponent<platform::Animator>();
    startSpeed = speed;
    startY = transform().position().y;
    if (platform::GameObject* bowlerObject = runtime().findWithTag("Bowler")) {
        bowler = &bowlerObject->transform();
    }
    if (platform::GameObject* roster = runtime().find("FieldManager")) {
        fm = roster->getComponent<feildset>();
    }
    Reached = false;
}

void Fielde::setBool(const char* name, bool value) {
    if (feild) {
        feild->setBool(name, value);
    }
}

void Fielde::Tre() {
    ballInRange = false;
    throwToBowler = false;
    setBool("runs", false);
    react = false;
    holder = false;
    setBool("tridle", false);
    nik = false;
    point = false;
    platform::debugLog().write("not");
    if (Wicketnoball::instance) {
        Wicketnoball::instance->offf = 0;
        Wicketnoball::instance->wicket = false;
    }
    if (wicket) {
        wicket->setActive(false);
    }
}

void Fielde::ResetField() {
    react = false;
    holder = false;
    transform().setPosition(startpos);
    setBool("idled", true);
    setBool("runs", false);
    setBool("uu", false);
    setBool("mm", false);
    setBool("pick", false);
    setBool("tridle", false);
    throwToBowler = false;
    dont = 0;
}

}  // namespace game
