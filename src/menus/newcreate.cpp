#include "menus/newcreate.h"

#include "ads/house_ad_catalogue.h"
#include "match/match_result.h"
#include "match/transfervalue.h"
#include "menus/forwarder.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<cupteams> cupteams::instance;

void Newcreate::onStart() {
    // What the file held as the screen opened: choosing a new one must not offer Continue.
    savedBefore_ = Forwarder::instance && Forwarder::instance->conti;
}

void Newcreate::onFrame() {
    const bool choosing =
        (selectpanel && selectpanel->activeSelf()) || (replacePanel && replacePanel->activeSelf());
    show(con, savedBefore_ && !choosing);
}

void Newcreate::Continue() {
    if (!Forwarder::instance) {
        return;
    }
    Forwarder& settings = *Forwarder::instance;
    settings.load();
    noteTournamentStarted();
    // A tournament saved before its length was stored (only its colour picked) has
    // none to play: ask for it rather than start matches of no overs.
    if (settings.ov == 0 && cupteams::instance && cupteams::instance->overs) {
        cupteams::instance->startingNew = false;
        cupteams::instance->overs->setActive(true);
        return;
    }
    runtime().loadScene("schedule");
}

void Newcreate::Newgame() {
    const auto saved =
        savedBefore_ && Forwarder::instance ? Forwarder::instance->savedTournament() : std::nullopt;
    if (saved && replacePanel) {
        if (replaceText) {
            replaceText->text = "Start a new tournament?\nYour saved one (" + teamName(saved->teem) + ", " +
                                std::to_string(saved->nofw) + (saved->nofw == 1 ? " win" : " wins") +
                                ") will be replaced.";
        }
        show(replacePanel, true);
        return;
    }
    chooseNew();
}

void Newcreate::ReplaceYes() {
    show(replacePanel, false);
    chooseNew();
}

void Newcreate::ReplaceNo() {
    show(replacePanel, false);
}

void Newcreate::chooseNew() {
    if (cupteams::instance) {
        cupteams::instance->startingNew = true;
    }
    show(selectpanel, true);
}

void cupteams::onStart() {
    instance = this;
}

void cupteams::pickTeam(int index) {
    team_ = index;
    if (overs) {
        overs->setActive(true);
    }
}

void cupteams::pickOvers(int chosen) {
    Transfervalue::overss = chosen;
    if (Forwarder::instance) {
        Forwarder& progress = *Forwarder::instance;
        progress.ov = chosen;
        if (startingNew) {
            // Colour and length chosen: only now does the new tournament replace the saved one.
            progress.StartTournament(team_ < 0 ? 0 : team_, chosen);
            noteTournamentStarted();
        } else {
            // The length a continued tournament lacked, stored with its progress.
            progress.Save();
        }
    }
    runtime().loadScene("schedule");
}

}  // namespace game
