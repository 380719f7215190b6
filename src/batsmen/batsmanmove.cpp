#include "batsmen/batsmanmove.h"

#include <cmath>
#include <cstdio>

#include "batsmen/idlebater.h"
#include "batting/delivered_ball.h"
#include "fielding/feildset.h"
#include "fielding/keepe.h"
#include "fielding/keeper.h"
#include "match/boundary.h"
#include "match/delivery_reset.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/wicketnoball.h"
#include "platform/log.h"
#include "platform/time.h"

namespace game {

platform::InstanceSlot<Batsmanmove> Batsmanmove::instance;

namespace {

bool battingScene() {
    return Wicketnoball::instance && Wicketnoball::instance->balorbat;
}

Innings runningInnings() {
    return battingScene() ? Innings::batting : Innings::balling;
}

bool wicketRaised() {
    return Wicketnoball::instance && Wicketnoball::instance->wicket;
}

bool boundaryScored(Innings innings) {
    const BoundaryJudge* judge = BoundaryJudge::of(innings);
    return judge && (judge->fourr || judge->sixx);
}

bool keeperHolds(Innings innings) {
    if (innings == Innings::batting) {
        return keepe::instance && keepe::instance->reah;
    }
    return keeper::instance && keeper::instance->reah;
}

void creditCompletedRuns(Innings innings, int runs) {
    if (runs > 0) {
        Scorecard::Credit(innings, RunKind::Bat, runs);
    }
}

const char* shotFor(float angle, bool pitchedUp) {
    if (angle > -30 && angle < 55 && angle <= -5) {
        return pitchedUp ? "heli" : "straight";
    }
    if (angle > -30 && angle < 55) {
        return pitchedUp ? "agri" : "straight";
    }
    if (angle >= -270 && angle < -165) {
        return pitchedUp ? "sweep" : "left";
    }
    if (angle >= 55 && angle <= 80) {
        return pitchedUp ? "coverdrive" : "left";
    }
    if (angle > 80 && angle <= 90) {
        return "left";
    }
    if (angle > -115 && angle <= -30) {
        return pitchedUp ? "ondown" : "right";
    }
    if (angle >= -165 && angle <= -115) {
        return pitchedUp ? "ondown" : "bak";
    }
    return nullptr;
}

}  // namespace

void Batsmanmove::onStart() {
    instance = this;
    startp = transform().position();
    startpo = startp;
    start = transform().rotation();
    batting = gameObject().getComponent<platform::Animator>();
}

void Batsmanmove::Batanim(float dragAngle) {
    char line[32];
    std::snprintf(line, sizeof line, "%g", dragAngle);
    char sentence[64];
    std::snprintf(sentence, sizeof sentence, "swipe at %.0f degrees", static_cast<double>(dragAngle));
    platform::debugLog().write(line, sentence);
    const bool pitchedUp = mark && mark->position().z > kPitchedUpZ;
    if (const char* shot = shotFor(dragAngle, pitchedUp)) {
        platform::setBool(batting, shot, true);
        platform::setBool(batting, "down", true);
    }
}

bool Batsmanmove::flagged() const {
    return wicketRaised() || boundaryScored(runningInnings());
}

// Turns to `yaw` and runs towards the target crease's z; true on arrival.
bool Batsmanmove::runTowards(const platform::Transform* target, float yaw) {
    transform().setRotation(platform::quatFromEuler(platform::Vec3(0, yaw, 0)));
    platform::setBool(batting, "runn", true);
    if (!target) {
        return false;
    }
    const platform::Vec3 position = transform().position();
    const platform::Vec3 goal(position.x, position.y, target->position().z);
    transform().setPosition(platform::moveTowards(position, goal, kRunSpeed * time().deltaTime()));
    if (transform().position().z == target->position().z) {
        platform::setBool(batting, "runn", false);
        return true;
    }
    return false;
}

// The non-striker always runs to the other end from the striker.
void Batsmanmove::sendNonStriker() {
    if (Idlebater* other = Idlebater::instance.get()) {
        other->RunTo(target_ == 0 ? Idlebater::kBowlersEnd : Idlebater::kStrikersEnd, cont);
    }
}

void Batsmanmove::onFrame() {
    if (!settled_ && flagged()) {
        // A catch, a bowled ball or a boundary: the batsmen stop where they are.
        settled_ = true;
        running_ = false;
        platform::setBool(batting, "runn", false);
        if (Idlebater* other = Idlebater::instance.get()) {
            other->Stop();
        }
    }
    if (!offered_) {
        CheckDistanceFromBall();
    }
    if (running_) {
        const int heading = target_;
        // The striker faces the other end (half a turn) on his way there.
        if (runTowards(targetCrease(), heading == 0 ? 0.0f : 180.0f)) {
            running_ = false;
            if (heading != end_) {
                end_ = heading;
                poi += 1;
            }
        }
    }
    if (running_) {
        judgeRunOut();
    }
    if (!battingScene() && decidesOwnRuns) {
        decideComputerRun();
    }
}

void Batsmanmove::CheckDistanceFromBall() {
    if (!ba) {
        return;
    }
    distance = glm::distance(transform().position(), ba->position());
    if (distance <= kRunDistance) {
        return;
    }
    const DeliveredBall* ball = DeliveredBall::of(runningInnings());
    if (!ball || !ball->toed) {
        return;
    }
    offered_ = true;
    if (battingScene() && fg) {
        fg->setActive(true);
    }
}

bool Batsmanmove::CanStartRun() const {
    if (!offered_ || settled_ || runOut_ || flagged() || poi >= kMostRuns) {
        return false;
    }
    // Once the bowler or the keeper holds the ball the delivery is over.
    const InningsBowler* bowler = InningsBowler::of(runningInnings());
    if (bowler && bowler->HoldsBall()) {
        return false;
    }
    return !keeperHolds(runningInnings());
}

bool Batsmanmove::StartRun() {
    if (RunningForwards() || !CanStartRun()) {
        return false;
    }
    if (!running_) {
        cont = poi + 1;
    }
    target_ = 1 - end_;
    running_ = true;
    (battingScene() ? ran : airun) = true;
    sendNonStriker();
    return true;
}

bool Batsmanmove::TurnBack() {
    if (!RunningForwards()) {
        return false;
    }
    target_ = end_;
    sendNonStriker();
    return true;
}

RunPress Batsmanmove::NextPress() const {
    if (RunningForwards()) {
        return RunPress::TurnBack;
    }
    return CanStartRun() ? RunPress::Start : RunPress::None;
}

void Batsmanmove::Run() {
    switch (NextPress()) {
        case RunPress::Start:
            StartRun();
            break;
        case RunPress::TurnBack:
            TurnBack();
            break;
        case RunPress::None:
            break;
    }
}

float Batsmanmove::RunLength() const {
    return creas && crease ? std::abs(creas->position().z - crease->position().z) : 0.0f;
}

float Batsmanmove::RunRemaining() const {
    const platform::Transform* goal = targetCrease();
    if (!running_ || !goal) {
        return 0.0f;
    }
    return std::abs(goal->position().z - transform().position().z);
}

Batsmanmove::AtWicket Batsmanmove::ballAtWicket(int end) const {
    const Innings innings = runningInnings();
    const DeliveredBall* ball = DeliveredBall::of(innings);
    const feildset* roster = feildset::instance.get();
    // Only a ball the fielding side has had: a stroke rolling past the stumps breaks nothing.
    if (!ball || !ball->toed || !roster || !roster->hasReachedBall || !ba) {
        return AtWicket::No;
    }
    if (end == 1) {
        const InningsBowler* bowler = InningsBowler::of(innings);
        if (bowler && bowler->HoldsBall()) {
            return AtWicket::Held;
        }
    } else if (keeperHolds(innings)) {
        return AtWicket::Held;
    }
    const platform::Vec3 wicket = end == 0 ? ownWicket : farWicket;
    const platform::Vec3 at = ba->position();
    const bool onTheStumps =
        at.y < kStumpsTop && glm::length(glm::vec2(at.x - wicket.x, at.z - wicket.z)) < kBreakReach;
    return onTheStumps ? AtWicket::Hit : AtWicket::No;
}

float Batsmanmove::runnerRemaining(int end) const {
    if (end == target_) {
        return RunRemaining();
    }
    return Idlebater::instance ? Idlebater::instance->Remaining() : 0.0f;
}

void Batsmanmove::judgeRunOut() {
    if (settled_ || flagged()) {
        return;
    }
    // The striker runs to `target_`, the non-striker to the other end.
    for (const int end : {0, 1}) {
        const AtWicket at = ballAtWicket(end);
        double& since = heldSince_[static_cast<std::size_t>(end)];
        if (at != AtWicket::Held) {
            since = -1;
        } else if (since < 0) {
            since = time().time();
        }
        // A ball taken at the stumps needs a moment to break them; a direct hit none.
        const bool broken =
            at == AtWicket::Hit || (at == AtWicket::Held && time().time() - since >= kGatherSeconds);
        // A batsman a bat's length and a stretch from his crease is home.
        if (!broken || runnerRemaining(end) <= kGroundReach) {
            continue;
        }
        runOut_ = true;
        strikerOut_ = end == target_;
        running_ = false;
        platform::setBool(batting, "runn", false);
        if (Idlebater* other = Idlebater::instance.get()) {
            other->Stop();
        }
        // The runs already made count; the one in progress does not. Credited now:
        // a tenth wicket ends the innings before any reset.
        creditCompletedRuns(runningInnings(), poi);
        if (Wicketnoball* desk = Wicketnoball::instance.get()) {
            desk->Raise(Dismissal::RunOut);
            if (desk->wick) {
                desk->wick->setActive(true);
            }
        }
        platform::debugLog().write("run out", "wicket: run out");
        return;
    }
}

// The striker's plain rule for the computer: go when the struck ball is far, and
// go again only while it is unfielded and far from both wickets.
void Batsmanmove::decideComputerRun() {
    if (running_ || !CanStartRun()) {
        return;
    }
    if (poi == 0) {
        StartRun();
        return;
    }
    const feildset* roster = feildset::instance.get();
    if (!ba || (roster && roster->hasReachedBall)) {
        return;
    }
    const platform::Vec3 at = ba->position();
    const auto level = [&](platform::Vec3 w) { return glm::length(glm::vec2(at.x - w.x, at.z - w.z)); };
    if (level(ownWicket) > kSafeDistance && level(farWicket) > kSafeDistance) {
        StartRun();
    }
}

void Batsmanmove::Rese() {
    const Innings innings = runningInnings();
    // The reset clears the dismissal before the striker credits, so he goes by
    // what he saw: a catch or a bowled ball scores nothing, a run-out was credited
    // when it fell, and a boundary's runs are the boundary's.
    if (!settled_ && !runOut_ && !flagged()) {
        creditCompletedRuns(innings, poi);
    }
    // The batsmen crossed as often as they ran; a catch or a boundary leaves them as they stood.
    Scorecard::DeliveryDone(runOut_ || !(settled_ || flagged()) ? poi : 0);
    transform().setRotation(start);
    for (const char* name : {"sweep", "runn", "straight", "left", "right", "down", "bak", "ondown",
                             "coverdrive", "agri", "heli"}) {
        platform::setBool(batting, name, false);
    }
    cont = 0;
    ran = false;
    airun = false;
    poi = 0;
    end_ = target_ = 0;
    running_ = offered_ = settled_ = runOut_ = strikerOut_ = false;
    heldSince_ = {-1, -1};
    transform().setPosition(startpo);
    if (innings == Innings::batting && fg) {
        fg->setActive(false);
    }
    if (Idlebater::instance) {
        Idlebater::instance->Reset();
    }
}

void Batsmanmove::Moveright() {
    startp.x += 0.2f;
    transform().setPosition(startp);
}

void Batsmanmove::Moveleft() {
    startp.x -= 0.2f;
    transform().setPosition(startp);
}

}  // namespace game
