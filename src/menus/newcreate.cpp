#include "menus/newcreate.h"

#include "match/transfervalue.h"
#include "menus/forwarder.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<cupteams> cupteams::instance;

void Newcreate::onFrame() {
    if (con && Forwarder::instance && Forwarder::instance->conti) {
        con->setActive(true);
    }
}

void Newcreate::Continue() {
    if (!Forwarder::instance) {
        return;
    }
    Forwarder& settings = *Forwarder::instance;
    settings.load();
    // A tournament saved before its length was stored (only its colour picked) has
    // none to play: ask for it rather than start matches of no overs.
    if (settings.ov == 0 && cupteams::instance && cupteams::instance->overs) {
        cupteams::instance->overs->setActive(true);
        return;
    }
    runtime().loadScene("schedule");
}

void Newcreate::Newgame() {
    if (Forwarder::instance) {
        Forwarder::instance->Newgame();
    }
    if (selectpanel) {
        selectpanel->setActive(true);
    }
}

void cupteams::onStart() {
    instance = this;
}

void cupteams::pickTeam(int index) {
    if (!Forwarder::instance) {
        return;
    }
    Forwarder::instance->team = index;
    if (overs) {
        overs->setActive(true);
    }
    Forwarder::instance->SaveTeam();
}

void cupteams::pickOvers(int chosen) {
    Transfervalue::overss = chosen;
    if (Forwarder::instance) {
        Forwarder::instance->ov = chosen;
        // Stored now, so a tournament continued before its first result keeps its length.
        Forwarder::instance->Save();
    }
    runtime().loadScene("schedule");
}

}  // namespace game
