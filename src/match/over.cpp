#include "match/over.h"

#include "batting/delivered_ball.h"
#include "match/match_result.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/transfervalue.h"
#include "match/wicketnoball.h"
#include "menus/forwarder.h"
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

// With no Wicketnoball in the scene this reads as 0, so wickets alone cannot end the innings.
int wicketsDown() {
    return Wicketnoball::instance ? Wicketnoball::instance->countwick : 0;
}

// The count reaching the innings length is not enough to end it: the delivery's change flag must
// be set too. A missing ball counts as not yet played.
bool lastBallPlayed(Innings innings) {
    const DeliveredBall* ball = DeliveredBall::of(innings);
    return ball && ball->change;
}

}  // namespace

void Over::onStart() {
    instance = this;
    overs = Transfervalue::nbn;
    overs *= 6;
    if (ll) {
        // Every match passes here before it starts: no eliminator is pending.
        Eliminator::Clear();
        return;
    }
    const bool second = Tosss::which == 3;
    const bool playerBats = second ? bals : Tosss::which == 1;
    if (Eliminator::running()) {
        overs = Eliminator::kBalls;
        Scorecard::BeginInnings(second ? Scorecard::kEliminatorSecond : Scorecard::kEliminatorFirst,
                                playerBats);
    } else {
        Scorecard::BeginInnings(second ? Scorecard::kSecond : Scorecard::kFirst, playerBats);
    }
}

int Over::wicketLimit() {
    return Eliminator::running() ? Eliminator::kWickets : 10;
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
    judge();
    // The result is the tournament's from the moment it is decided, not once the result
    // screen is left: closing the game during the last ball or on that screen cannot undo it.
    if ((decided_ == "win" || decided_ == "loss") && !startsEliminator_ && Forwarder::instance) {
        Forwarder::instance->MatchDecided(decided_ == "win");
    }
}

void Over::judge() {
    if (Tosss::which == 2) {
        if (wicketsDown() >= wicketLimit() || (lastBallPlayed(Innings::balling) && ovrs == overs)) {
            decide("Tobat", true);
            return;
        }
    }
    if (Tosss::which == 1) {
        if (wicketsDown() >= wicketLimit() || (lastBallPlayed(Innings::batting) && ovrs == overs)) {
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
        if (wicketsDown() >= wicketLimit() || (ovrs == overs && lastBallPlayed(Innings::batting))) {
            chaseEnded(true);
        }
        if (score::scorevalue > Aiscore::scorevalue) {
            startsEliminator_ = false;
            decide("win", false);
        }
    }
    if (bat) {
        if (wicketsDown() >= wicketLimit() || (ovrs == overs && lastBallPlayed(Innings::balling))) {
            chaseEnded(false);
        }
        if (score::scorevalue < Aiscore::scorevalue) {
            startsEliminator_ = false;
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
        auto& hint = runtime()
                         .createObject("LastBallSkipHint", skipCatcher_)
                         .addComponent<platform::Label>(platform::Rect{440, 8, 400, 40}, "Tap to go on", 26);
        hint.layer = 20;
        hint.color = platform::Color{1, 1, 1, 0.8f};
    }
}

void Over::waitForTheLastBall() {
    const double waited = runtime().time().time() - decidedAt_;
    const bool tapped = runtime().input().pointerPressed() && runtime().time().frameCount() > decidedFrame_ &&
                        runtime().time().timeScale() > 0;
    const DeliveredBall* ball =
        DeliveredBall::of(Tosss::which == 2 || bat ? Innings::balling : Innings::batting);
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
    if (startsEliminator_) {
        beginEliminator();
        return;
    }
    SecondInnings::wickets = wicketsDown();
    SecondInnings::balls = ovrs;
    if (Eliminator::running()) {
        finishEliminator();
    }
    runtime().loadScene(scene);
}

namespace {

// The boundaries a side hit in the match, the eliminator included.
int boundariesOf(bool player) {
    int count = 0;
    for (int number = Scorecard::kFirst; number <= Scorecard::kEliminatorSecond; ++number) {
        const InningsCard* card = Scorecard::card(number);
        // Innings that have not begun have no card and add nothing.
        if (card && card->playerBats == player) {
            count += card->boundaries();
        }
    }
    return count;
}

}  // namespace

void Over::chaseEnded(bool playerChasing) {
    const bool level = score::scorevalue == Aiscore::scorevalue;
    const char* chaserLost = playerChasing ? "loss" : "win";
    if (!level) {
        decide(chaserLost, false);
        return;
    }
    const bool tournament = Forwarder::instance && Forwarder::instance->Cup;
    if (Eliminator::stage == 2) {
        // Level again: the match's boundaries decide, and with those level too, the
        // side that batted first in the match, whose total was never passed.
        Eliminator::playerBoundaries = boundariesOf(true);
        Eliminator::computerBoundaries = boundariesOf(false);
        Eliminator::onBoundaries = true;
        bool playerWins = Eliminator::playerBattedFirst;
        // With 5 boundaries against 3 the side with 5 wins; at 4 each the side that batted first
        // keeps the win.
        if (Eliminator::playerBoundaries != Eliminator::computerBoundaries) {
            playerWins = Eliminator::playerBoundaries > Eliminator::computerBoundaries;
        }
        decide(playerWins ? "win" : "loss", false);
        return;
    }
    if (tournament && !Eliminator::running()) {
        // A knock-out needs a winner: the eliminator's break comes after this last ball.
        decide(playerChasing ? "Tobat" : "Toball", false);
        // Steers waitForTheLastBall to beginEliminator, which must save and clear the totals
        // before the break scene loads.
        startsEliminator_ = true;
        return;
    }
    // A quick match ends level: the result screen calls it a tie.
    decide(chaserLost, false);
}

void Over::beginEliminator() {
    startsEliminator_ = false;
    Eliminator::stage = 1;
    Eliminator::playerBattedFirst = bat;
    Eliminator::matchRuns = score::scorevalue;
    // The scores are level here, so one number serves as both sides' runs.
    Eliminator::first = InningsTotal{score::scorevalue, firstInningsWickets, firstInningsBalls};
    Eliminator::second = InningsTotal{score::scorevalue, wicketsDown(), ovrs};
    // The side that batted second in the match bats first in the eliminator.
    const bool playerBatsFirst = bals;
    // Cleared only after both batting orders were taken from them; left set, they would run the
    // chase tests during the eliminator's first innings.
    bat = false;
    bals = false;
    Tosss::which = playerBatsFirst ? 1 : 2;
    score::scorevalue = 0;
    Aiscore::scorevalue = 0;
    if (Wicketnoball::instance) {
        Wicketnoball::instance->countwick = 0;
    }
    ovrs = 0;
    runtime().loadScene(playerBatsFirst ? "Tobat" : "Toball");
}

void Over::finishEliminator() {
    // The eliminator's two innings: the first's from the break, the second's now.
    const InningsTotal first{0, firstInningsWickets, firstInningsBalls};
    const InningsTotal second{0, SecondInnings::wickets, SecondInnings::balls};
    const bool playerBattedFirstInIt = bat;
    Eliminator::player = playerBattedFirstInIt ? first : second;
    Eliminator::computer = playerBattedFirstInIt ? second : first;
    Eliminator::player.runs = score::scorevalue;
    Eliminator::computer.runs = Aiscore::scorevalue;
    Eliminator::stage = 0;
    Eliminator::played = true;
    // The result screen tells the match as it stood, and the eliminator beside it.
    score::scorevalue = Eliminator::matchRuns;
    Aiscore::scorevalue = Eliminator::matchRuns;
    bat = Eliminator::playerBattedFirst;
    bals = !Eliminator::playerBattedFirst;
    firstInningsWickets = Eliminator::first.wickets;
    firstInningsBalls = Eliminator::first.balls;
    SecondInnings::wickets = Eliminator::second.wickets;
    SecondInnings::balls = Eliminator::second.balls;
    overs = Transfervalue::nbn * 6;
}

void Over::endFirstInnings(const char* breakScene) {
    if (Eliminator::stage == 1) {
        Eliminator::stage = 2;
    }
    // The wickets must be read before the counter is zeroed for the next innings.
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
