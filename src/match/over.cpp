#include "match/over.h"

#include "batting/delivered_ball.h"
#include "match/match_result.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/transfervalue.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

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
    if (!decided_.empty()) {
        waitForTheLastBall();
        return;
    }
    if (Tosss::which == 2) {
        if (wicketsDown() == 10 || (lastBallPlayed(Innings::balling) && ovrs == overs)) {
            decide("Tobat", true);
            return;
        }
    }
    if (Tosss::which == 1) {
        if (wicketsDown() == 10 || (lastBallPlayed(Innings::batting) && ovrs == overs)) {
            decide("Toball", true);
            return;
        }
    }
    if (!bat && !bals) {
        return;
    }
    // When both results are asked for in one frame the later request wins, so a
    // passed target beats an innings that ended on the same frame.
    if (bals) {
        if (wicketsDown() == 10 || (ovrs == overs && lastBallPlayed(Innings::batting))) {
            decide("loss", false);
        }
        if (score::scorevalue > Aiscore::scorevalue) {
            decide("win", false);
        }
    }
    if (bat) {
        if (wicketsDown() == 10 || (ovrs == overs && lastBallPlayed(Innings::balling))) {
            decide("win", false);
        }
        if (score::scorevalue < Aiscore::scorevalue) {
            decide("loss", false);
            return;
        }
    }
}

void Over::decide(const char* scene, bool endsFirstInnings) {
    decided_ = scene;
    decidedFirstInnings_ = endsFirstInnings;
    decidedAt_ = runtime().time().time();
    decidedFrame_ = runtime().time().frameCount();
    if (!skipCatcher_) {
        // Over everything, clear: a tap anywhere skips the wait and starts nothing else.
        skipCatcher_ = &runtime().createObject("LastBallSkip");
        auto& catcher = skipCatcher_->addComponent<platform::Image>(
            platform::Rect{0, 0, platform::kLayoutWidth, platform::kLayoutHeight}, "panel");
        catcher.tint = platform::Color{0, 0, 0, 0};
        catcher.blocksPointer = true;
        catcher.anchor = platform::Anchor::Stretch;
        catcher.verticalAnchor = platform::VerticalAnchor::Stretch;
        catcher.layer = 20;
        auto& hint = runtime().createObject("LastBallSkipHint", skipCatcher_)
                         .addComponent<platform::Label>(platform::Rect{440, 8, 400, 40}, "Tap to go on", 26);
        hint.layer = 20;
        hint.color = platform::Color{1, 1, 1, 0.8f};
    }
}

void Over::waitForTheLastBall() {
    const double waited = runtime().time().time() - decidedAt_;
    const bool tapped = runtime().input().pointerPressed() && runtime().time().frameCount() > decidedFrame_ &&
                        runtime().time().timeScale() > 0;
    const DeliveredBall* ball = DeliveredBall::of(Tosss::which == 2 || bat ? Innings::balling : Innings::batting);
    const bool settled = !ball || ball->reseted;
    if (!tapped && !(waited >= kLastBallSeconds && settled) && waited < kLongestLastBallSeconds) {
        return;
    }
    const std::string scene = decided_;
    if (decidedFirstInnings_) {
        if (Tosss::which == 2) {
            bals = true;
        } else {
            bat = true;
        }
        endFirstInnings(scene.c_str());
        return;
    }
    SecondInnings::wickets = wicketsDown();
    SecondInnings::balls = ovrs;
    runtime().loadScene(scene);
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
