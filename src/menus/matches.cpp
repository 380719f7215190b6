#include "menus/matches.h"

#include <string>

#include "match/score.h"
#include "match/scorecard.h"
#include "menus/back.h"
#include "menus/forwarder.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace game {

namespace {

void setInteractable(platform::Button* button, bool interactable) {
    if (button) {
        button->interactable = interactable;
    }
}

}  // namespace

// The first button is left alone: at level 0 onFrame opens none, so it must already be usable.
void Matches::onStart() {
    for (platform::Button* button : {tw, th, fo, fiv, si, fi}) {
        setInteractable(button, false);
    }
}

void Matches::onFrame() {
    if (!Forwarder::instance) {
        return;
    }
    Forwarder& progress = *Forwarder::instance;
    const int level = progress.level;
    const auto all = buttons();
    const std::array<platform::GameObject*, 6> wonMarkers{wo, wt, wth, wf, wfi, ws};
    const std::array<platform::GameObject*, 6> lostMarkers{lo, lt, lth, lf, lfi, ls};
    // Every match played so far, not only the last: the tournament's story at a glance.
    for (std::size_t match = 0; match < wonMarkers.size() && match < progress.results.size(); ++match) {
        if (progress.results[match] == 'W') {
            show(wonMarkers[match], true);
        } else if (progress.results[match] == 'L') {
            show(lostMarkers[match], true);
        }
    }
    if (level >= 1 && level <= 6) {
        if (progress.win) {
            show(wonMarkers[level - 1], true);
        }
        if (progress.loss) {
            show(lostMarkers[level - 1], true);
        }
        progress.win = false;
        progress.loss = false;
        for (int match = 0; match < level; ++match) {
            setInteractable(all[match], false);
        }
        setInteractable(all[level], true);
    }
    const bool out =
        (level == 5 && progress.nofw <= 2) || (level == 6 && progress.disq) || (level == 7 && progress.disq);
    if (out) {
        show(exitpanel, true);
        if (exitReason) {
            exitReason->text = level == 5 ? "Three wins from the five group matches were needed; you won " +
                                                std::to_string(progress.nofw) + "."
                               : level == 6 ? "You lost the semi-final."
                                            : "You lost the final: runners-up.";
        }
    }
    if (level == 7) {
        // The final's result has been shown on the result screen; nothing is left to count.
        progress.win = false;
        progress.loss = false;
        if (!out) {
            show(championPanel, true);
        }
    }
    // Out, or the final played: no match of this tournament can be started again.
    if (out || level == 7) {
        for (platform::Button* button : all) {
            setInteractable(button, false);
        }
    }
    if (standing) {
        standing->text = teamName(progress.team) + ", " + std::to_string(progress.ov) + " overs a side, " +
                         std::to_string(progress.nofw) + (progress.nofw == 1 ? " win" : " wins");
    }
}

void Matches::onSceneLoaded(const std::string& sceneName) {
    if (sceneName == "schedule") {
        score::scorevalue = 0;
        Aiscore::scorevalue = 0;
        Scorecard::NewMatch();
    }
}

void Matches::startMatch(int level, float lowestElevation) {
    runtime().loadScene("TOSS");
    if (!Forwarder::instance) {
        return;
    }
    Forwarder& settings = *Forwarder::instance;
    settings.min = lowestElevation;
    settings.Cup = true;
    settings.level = level;
    settings.MatchStarted();
    // Never the player's own colour; in the group each of the other five once, in turn, so that
    // a tournament continued after a restart still meets every side; the knock-outs draw one.
    const int offset = level <= 5 ? level : platform::random().integer(1, 6);
    settings.team2 = (settings.team + offset) % 6;
}

void Matches::FINAL() {
    startMatch(7, 15.0f);
    if (Forwarder::instance) {
        Forwarder::instance->final = true;
    }
}

void Matches::lod() {
    runtime().loadScene("mainmenu");
}

void Matches::NewTournament() {
    runtime().loadScene("Selectcupteam");
}

}  // namespace game
