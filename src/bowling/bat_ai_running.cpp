#include <algorithm>
#include <cmath>

#include "batsmen/batsmanmove.h"
#include "bowling/ball_controller.h"
#include "bowling/bat_ai.h"
#include "bowling/bat_ai_tuning.h"
#include "fielding/feildset.h"
#include "fielding/fielder_base.h"
#include "platform/time.h"

// The computer batsmen's running: how soon they see the ball back at a wicket,
// and the call, each frame, to run, stay or turn back.

namespace game {

using namespace bat_ai_tuning;

RunCall callRun(const RunPicture& picture, float skill, float misjudgement) {
    const float margin = kRunMarginAtNoSkill + kRunMarginGainWithSkill * skill +
                         kMarginPerRunMade * static_cast<float>(picture.runsMade);
    const float spare = picture.ballBackIn + kStumpsAndStretch + misjudgement - picture.runTakes;
    if (!picture.running) {
        if (picture.runsMade >= kRunsBeforeTheThird && picture.ballWentOut < kLongChase) {
            return RunCall::stay;
        }
        return spare > margin ? RunCall::run : RunCall::stay;
    }
    // Running: turn back while it is the quicker way home and the run is not on.
    if (spare < 0 && picture.runDone < kCommitShare) {
        return RunCall::turnBack;
    }
    return RunCall::stay;
}

namespace {

// The return's flight from a fielder at `from` to the bowler's end, as the batsmen reckon it.
float returnFlight(platform::Vec3 from) {
    const float distance = glm::length(platform::Vec3(from.x - kBowlerEnd.x, 0, from.z - kBowlerEnd.z));
    return FieldingRules::throwSecondsFor(distance, kArmReckonedWith) * kReturnRollsOn;
}

}  // namespace

float BatAi::ballBackIn(float heldFor) {
    const BallController* ball = BallController::instance.get();
    const feildset* roster = feildset::instance.get();
    if (!ball || !ball->rb || !ball->ball) {
        return 0.0f;
    }
    const platform::Vec3 at = ball->ball->transform().position();
    const platform::Vec3 velocity = ball->rb->velocity();
    const float speed = glm::length(platform::Vec3(velocity.x, 0, velocity.z));
    if (roster && roster->hasReachedBall) {
        // Taken: still in a fielder's hand, or on its way back to the bowler.
        for (const platform::GameObject* fielder : BatAi::fieldSeen()) {
            const platform::Vec3 place = fielder->transform().position();
            if (glm::length(platform::Vec3(at.x - place.x, 0, at.z - place.z)) < kInHandReach) {
                return std::max(0.0f, kTakeToRelease - heldFor) + returnFlight(place);
            }
        }
        const float toBowler = glm::length(platform::Vec3(at.x - kBowlerEnd.x, 0, at.z - kBowlerEnd.z));
        return toBowler / std::max(speed, 1.0f);
    }
    // Free: each fielder meets it where it has rolled to by the time he can get
    // there (it slows by a steady amount and stops), and throws from there.
    const platform::Vec3 heading =
        speed > 0 ? platform::Vec3(velocity.x, 0, velocity.z) / speed : platform::Vec3(0.0f);
    const float stopsAfter = speed / kRollingSlowdown;
    float soonest = 1e9f;
    if (roster) {
        for (const platform::GameObject* fielder : BatAi::fieldSeen()) {
            const platform::Vec3 place = fielder->transform().position();
            for (float t = 0; t < kLongestChase; t += kChaseStep) {
                const float rolling = std::min(t, stopsAfter);
                const platform::Vec3 ballThen =
                    at + heading * (speed * rolling - 0.5f * kRollingSlowdown * rolling * rolling);
                const float apart =
                    glm::length(platform::Vec3(ballThen.x - place.x, 0, ballThen.z - place.z));
                if (apart <= kFielderRunSpeed * t + kTakeReach) {
                    soonest = std::min(soonest, t + returnFlight(ballThen));
                    break;
                }
            }
        }
    }
    if (soonest > 1e8f) {
        return 0.0f;
    }
    return soonest + kTakeToRelease;
}

void BatAi::onFrame() {
    Batsmanmove* striker = Batsmanmove::instance.get();
    if (!striker) {
        return;
    }
    striker->decidesOwnRuns = false;
    const feildset* roster = feildset::instance.get();
    if (roster && roster->hasReachedBall) {
        if (takenAt_ < 0) {
            takenAt_ = time().time();
        }
    } else {
        takenAt_ = -1;
    }
    const BallController* ball = BallController::instance.get();
    if (!ball || !ball->isBallThrown) {
        ballWentOut_ = 0;
    } else if (ball->toed && ball->ball) {
        const platform::Vec3 at = ball->ball->transform().position();
        const float out = glm::length(platform::Vec3(at.x - kStrikerX, 0, at.z - kStrikerZ));
        const float bearing = std::atan2(-(at.x - kStrikerX), -(at.z - kStrikerZ)) / kRadians;
        ballWentOut_ = std::max(ballWentOut_, out / ropeDistance(bearing));
    }
    const bool running = striker->RunningForwards();
    if (!running && !striker->CanStartRun()) {
        return;
    }
    RunPicture picture;
    picture.running = running;
    picture.runsMade = striker->poi;
    picture.ballWentOut = ballWentOut_;
    picture.ballBackIn = ballBackIn(takenAt_ < 0 ? 0.0f : static_cast<float>(time().time() - takenAt_));
    const float length = std::max(1.0f, striker->RunLength());
    if (running) {
        picture.runTakes = striker->RunRemaining() / kRunnerSpeed;
        picture.runDone = 1.0f - striker->RunRemaining() / length;
    } else if (striker->Running()) {
        // On his way back after turning: he does not set off again.
        return;
    } else {
        picture.runTakes = length / kRunnerSpeed;
    }
    switch (callRun(picture, strength.skill, last.runMisjudgement)) {
        case RunCall::run:
            striker->StartRun();
            break;
        case RunCall::turnBack:
            striker->TurnBack();
            break;
        case RunCall::stay:
            break;
    }
}

}  // namespace game
