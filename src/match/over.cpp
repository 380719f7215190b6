#include "match/over.h"

#include "batting/delivered_ball.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/transfervalue.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<Over> Over::instance;
bool Over::bat = false;
bool Over::bals = false;
int Over::overs = 0;
int Over::firstInningsWickets = 0;
int Over::firstInningsBalls = 0;

namespace {

int wicketsDown() {
    return Wicketnoball::instance ? Wicketnoball::instance->countwick : 0;
}

bool lastBallPlayed(Innings innings) {
    const DeliveredBall* ball = DeliveredBall::of(innings);
    return ball && ball->change;
}

}  // namespace

void Over::onStart() {
    instance = this;
    overs = Transfervalue::nbn;
    overs *= 6;
    if (!ll) {
        const bool second = Tosss::which == 3;
        const bool playerBats = second ? bals : Tosss::which == 1;
        Scorecard::BeginInnings(second ? Scorecard::kSecond : Scorecard::kFirst, playerBats);
    }
}

void Over::onFrame() {
    if (ll) {
        bat = false;
        bals = false;
        return;
    }
    if (Tosss::which == 2) {
        if (wicketsDown() == 10 || (lastBallPlayed(Innings::balling) && ovrs == overs)) {
            bals = true;
            endFirstInnings("Tobat");
        }
    }
    if (Tosss::which == 1) {
        if (wicketsDown() == 10 || (lastBallPlayed(Innings::batting) && ovrs == overs)) {
            bat = true;
            endFirstInnings("Toball");
        }
    }
    if (!bat && !bals) {
        return;
    }
    // When both results are asked for in one frame the later request wins, so a
    // passed target beats an innings that ended on the same frame.
    if (bals) {
        if (wicketsDown() == 10 || (ovrs == overs && lastBallPlayed(Innings::batting))) {
            runtime().loadScene("loss");
        }
        if (score::scorevalue > Aiscore::scorevalue) {
            runtime().loadScene("win");
        }
    }
    if (bat) {
        if (wicketsDown() == 10 || (ovrs == overs && lastBallPlayed(Innings::balling))) {
            runtime().loadScene("win");
        }
        if (score::scorevalue < Aiscore::scorevalue) {
            runtime().loadScene("loss");
            return;
        }
    }
}

void Over::endFirstInnings(const char* breakScene) {
    firstInningsWickets = wicketsDown();
    firstInningsBalls = ovrs;
    if (Wicketnoball::instance) {
        Wicketnoball::instance->countwick = 0;
    }
    Tosss::which = 3;
    ovrs = 0;
    runtime().loadScene(breakScene);
}

}  // namespace game
