#include "batsmen/striker_charge.h"

#include <algorithm>

#include "batsmen/batsmanmove.h"
#include "batting/bat_controller.h"
#include "batting/delivered_ball.h"
#include "bowling/controller.h"
#include "match/wicketnoball.h"
#include "platform/math.h"
#include "platform/time.h"

namespace game {

platform::InstanceSlot<StrikerCharge> StrikerCharge::instance;

namespace {

Innings runningInnings() {
    return Wicketnoball::instance && !Wicketnoball::instance->balorbat ? Innings::balling : Innings::batting;
}

// The loft the striker's bat is set to: the player's control, or the computer's choice at the release.
float batLoft(Innings innings) {
    if (innings == Innings::batting) {
        return BatController::instance ? BatController::instance->batElevation : 0.0f;
    }
    return Controller::instance ? Controller::instance->batElevation : 0.0f;
}

}  // namespace

void StrikerCharge::onCreate() {
    instance = this;
}

float StrikerCharge::Advance() const {
    return carried_;
}

float StrikerCharge::distanceOut() const {
    return charging_ && striker ? std::max(0.0f, striker->startpo.z - transform().position().z) : 0.0f;
}

void StrikerCharge::carrySwingVolumes(float advance) {
    if (volumeHomes_.size() != swingVolumes.size()) {
        // Taken at the first look, with him at his guard.
        volumeHomes_.clear();
        for (const platform::Transform* volume : swingVolumes) {
            volumeHomes_.push_back(volume ? volume->position() : platform::Vec3(0.0f));
        }
        carried_ = 0;
    }
    if (advance == carried_) {
        return;
    }
    carried_ = advance;
    for (std::size_t i = 0; i < swingVolumes.size(); ++i) {
        if (swingVolumes[i]) {
            swingVolumes[i]->setPosition(volumeHomes_[i] - platform::Vec3(0, 0, advance));
        }
    }
}

bool StrikerCharge::Stranded() const {
    if (!charging_ || !beaten_ || !striker || !striker->creas) {
        return false;
    }
    return transform().position().z < striker->creas->position().z - Batsmanmove::kGroundReach;
}

void StrikerCharge::onPhysics() {
    const DeliveredBall* ball = DeliveredBall::of(runningInnings());
    if (!ball || !striker || !striker->creas) {
        return;
    }
    if (!ball->isBallThrown || ball->reseted) {
        // Between deliveries: the reset has put him back at his guard.
        watching_ = charging_ = beaten_ = false;
        carrySwingVolumes(0.0f);
        return;
    }
    if (!watching_) {
        watching_ = true;
        decide();
    }
    if (!charging_ || ball->toed) {
        // Struck, he is a runner now: the running moves him.
        return;
    }
    const float creaseZ = striker->creas->position().z;
    if (!beaten_ && ball->transform().position().z > creaseZ) {
        beaten_ = true;
        beatenAt_ = time().time();
    }
    if (!beaten_) {
        move(striker->startpo.z - kChargeDistance, kChargeSpeed);
        // Beaten or struck, the volumes stay where he met the ball until the reset.
        carrySwingVolumes(distanceOut());
    } else if (time().time() - beatenAt_ >= kReactionSeconds) {
        move(striker->startpo.z, kRegainSpeed);
    }
}

void StrikerCharge::decide() {
    const Innings innings = runningInnings();
    const DeliveredBall* ball = DeliveredBall::of(innings);
    charging_ = ball && ball->ballType != 0 && ball->targetPosition.z >= kTossedUpZ &&
                batLoft(innings) >= kChargeLoft;
    beaten_ = false;
}

void StrikerCharge::move(float towardsZ, float speed) {
    const platform::Vec3 at = transform().position();
    const platform::Vec3 to(at.x, at.y, towardsZ);
    transform().setPosition(platform::moveTowards(at, to, speed * time().deltaTime()));
}

}  // namespace game
