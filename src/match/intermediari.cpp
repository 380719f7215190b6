/*
 * Writes the innings-break text afresh on each frame from the static match state, and loads the
 * scene of the next innings when one of its two handlers is called. The flags in Over tell which
 * side has already batted, and so whose total sets the target.
 */
#include "match/intermediari.h"

#include <string>

#include "match/match_result.h"
#include "match/over.h"
#include "match/score.h"
#include "menus/tosss.h"
#include "platform/runtime.h"

namespace game {

void Intermediari::onStart() {
    Src = gameObject().getComponent<platform::Label>();
}

namespace {

// "37/2 in 2.0 overs", then the chase in the present tense: "Target: 38 from 12 balls".
std::string breakText(const char* whose, int runs, int target) {
    // Over::overs is a number of balls here, despite its name. 14 balls bowled print as "2.2"
    // overs.
    const int balls = Over::firstInningsBalls;
    return std::string(whose) + std::to_string(runs) + "/" + std::to_string(Over::firstInningsWickets) +
           " in " + std::to_string(balls / 6) + "." + std::to_string(balls % 6) +
           " overs\nTarget: " + std::to_string(target) + " from " + std::to_string(Over::overs) + " balls";
}

}  // namespace

void Intermediari::onFrame() {
    // Neither side has batted in the eliminator yet, so there is no total to chase and bb keeps
    // its value.
    if (Eliminator::running() && !Over::bat && !Over::bals) {
        if (Src) {
            Src->text = "Scores level: a one-over eliminator\n" +
                        std::string(Tosss::which == 1 ? "You bat" : "They bat") +
                        " first, one over and two wickets";
        }
        return;
    }
    if (Over::bals) {
        // One run more than the total wins: 37 made gives a target of 38.
        bb = Aiscore::scorevalue + 1;
        if (Src) {
            Src->text = breakText(Eliminator::running() ? "Eliminator: they made " : "They made ",
                                  Aiscore::scorevalue, bb);
        }
    }
    if (Over::bat) {
        bb = score::scorevalue + 1;
        if (Src) {
            Src->text = breakText(Eliminator::running() ? "Eliminator: you made " : "You made ",
                                  score::scorevalue, bb);
        }
    }
}

void Intermediari::Tobat() {
    runtime().loadScene("batting");
}

void Intermediari::Tobal() {
    runtime().loadScene("balling");
}

}  // namespace game
