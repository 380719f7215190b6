#include "batsmen/batsmanmove.h"

#include <cstdio>

#include "batsmen/idlebater.h"
#include "batting/delivered_ball.h"
#include "match/boundary.h"
#include "match/score.h"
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

void Batsmanmove::setBool(const char* name, bool value) {
    if (batting) {
        batting->setBool(name, value);
    }
}

void Batsmanmove::Batanim(float dragAngle) {
    char line[32];
    std::snprintf(line, sizeof line, "%g", dragAngle);
    platform::debugLog().write(line);
    const bool pitchedUp = mark && mark->position().z > kPitchedUpZ;
    if (const char* shot = shotFor(dragAngle, pitchedUp)) {
        setBool(shot, true);
        setBool("down", true);
    }
}

bool Batsmanmove::flagged() const {
    return wicketRaised() || boundaryScored(Innings::batting);
}

// Turns to `yaw` and runs towards the target crease's z; true on arrival.
bool Batsmanmove::runTowards(const platform::Transform* target, float yaw) {
    transform().setRotation(platform::quatFromEuler(platform::Vec3(0, yaw, 0)));
    setBool("runn", true);
    if (!target) {
        return false;
    }
    const platform::Vec3 position = transform().position();
    const platform::Vec3 goal(position.x, position.y, target->position().z);
    transform().setPosition(platform::moveTowards(position, goal, kRunSpeed * time().deltaTime()));
    if (transform().position().z == target->position().z) {
        setBool("runn", false);
        return true;
    }
    return false;
}

void Batsmanmove::onFrame() {
    if (!ran) {
        CheckDistanceFromBall();
    }
    if (ran) {
        if (cont == 1 && !flagged()) {
            if (runTowards(crease, 180) && poi == 0 && !flagged()) {
                poi = 1;
            }
        }
        if (ran && cont == 2 && !flagged()) {
            if (runTowards(creas, 0) && poi == 1 && !flagged()) {
                poi = 2;
            }
        }
    }
    if (airun && !boundaryScored(Innings::balling)) {
        if (runTowards(crease, 180) && cont == 0 && !wicketRaised() && !boundaryScored(Innings::balling)) {
            cont = 1;
        }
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
    if (battingScene()) {
        const DeliveredBall* ball = DeliveredBall::of(Innings::batting);
        if (ball && ball->toed && fg) {
            fg->setActive(true);
        }
        return;
    }
    const DeliveredBall* ball = DeliveredBall::of(Innings::balling);
    if (ball && ball->toed) {
        airun = true;
        if (Idlebater::instance) {
            Idlebater::instance->ran = true;
            Idlebater::instance->cont = 1;
        }
    }
}

void Batsmanmove::Run() {
    ran = true;
    cont += 1;
}

void Batsmanmove::Rese() {
    const Innings innings = runningInnings();
    if (!wicketRaised() && !boundaryScored(innings)) {
        if (innings == Innings::batting) {
            score::scorevalue += poi;
        } else {
            Aiscore::scorevalue += cont;
        }
    }
    transform().setRotation(start);
    for (const char* name : {"sweep", "runn", "straight", "left", "right", "down", "bak", "ondown",
                             "coverdrive", "agri", "heli"}) {
        setBool(name, false);
    }
    cont = 0;
    ran = false;
    airun = false;
    poi = 0;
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
