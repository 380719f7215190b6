#include "menus/back.h"

#include <array>

#include "match/over.h"
#include "match/score.h"
#include "menus/forwarder.h"
#include "menus/selectmenu.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<Back> Back::instance;

void Back::onStart() {
    instance = this;
}

void Back::onSceneLoaded(const std::string& sceneName) {
    if (!Forwarder::instance) {
        return;
    }
    Forwarder& settings = *Forwarder::instance;
    // Only a tournament match's result is the tournament's: a quick match leaves a
    // pending tournament result as it was.
    if (settings.Cup) {
        settings.win = sceneName == "win";
        settings.loss = sceneName == "loss";
        settings.resultToCount = true;
    }
    // The tournament is won only by winning its final, not by a later win in the same run.
    if (woon && settings.Cup && settings.win && settings.final && settings.level == 7) {
        woon->setActive(true);
    }
}

void Back::Menu() {
    if (Forwarder::instance && Forwarder::instance->Cup) {
        runtime().loadScene("schedule");
    } else {
        runtime().loadScene("mainmenu");
    }
}

void Back::Maime() {
    // Going home does not leave the result behind: it is counted now, once.
    if (Forwarder::instance && Forwarder::instance->Cup) {
        Forwarder::instance->CountResult();
    }
    runtime().loadScene("mainmenu");
}

std::string teamName(int index) {
    static const std::array<const char*, 6> names{"Red", "Blue", "Green", "White", "Black", "Yellow"};
    return index >= 0 && index < 6 ? names[static_cast<std::size_t>(index)] : "Opponent";
}

std::string stageName(int level) {
    if (level >= 1 && level <= 5) {
        return "Group match " + std::to_string(level) + " of 5";
    }
    if (level == 6) {
        return "Semi-final";
    }
    if (level == 7) {
        return "Final";
    }
    return "";
}

namespace {

std::string runs(int count) {
    return std::to_string(count) + (count == 1 ? " run" : " runs");
}

}  // namespace

ResultText describeResult(bool won) {
    ResultText text;
    const bool tournament = Forwarder::instance && Forwarder::instance->Cup;
    const int ownTeam = tournament ? Forwarder::instance->team : Selectmenu::team;
    const int otherTeam = tournament ? Forwarder::instance->team2 : Selectmenu::team2;
    const std::string own = teamName(ownTeam) + " (you)";
    const std::string other = teamName(otherTeam);
    const int player = score::scorevalue;
    const int computer = Aiscore::scorevalue;
    // The second innings' flags still say who batted first on the result screen.
    const bool playerBattedFirst = Over::bat;
    text.headline = won ? "You won!" : "You lost";
    if (playerBattedFirst) {
        const int target = player + 1;
        text.totals = own + " " + std::to_string(player) + "   " + other + " " + std::to_string(computer);
        text.margin = won ? "by " + runs(player - computer) + ", defending " + std::to_string(target)
                          : other + " reached the target of " + std::to_string(target);
    } else {
        const int target = computer + 1;
        text.totals = other + " " + std::to_string(computer) + "   " + own + " " + std::to_string(player);
        if (won) {
            text.margin = "target of " + std::to_string(target) + " reached";
        } else if (player == computer) {
            text.margin = "scores level: " + std::to_string(target) + " were needed";
        } else {
            text.margin = "by " + runs(computer - player) + ", chasing " + std::to_string(target);
        }
    }
    if (tournament) {
        text.stage = stageName(Forwarder::instance->level);
    }
    return text;
}

}  // namespace game
