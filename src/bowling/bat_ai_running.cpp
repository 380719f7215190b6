#include <algorithm>
#include <cmath>

#include "batsmen/batsmanmove.h"
#include "bowling/ball_controller.h"
#include "bowling/bat_ai.h"
#include "bowling/bat_ai_tuning.h"
#include "fielding/feildset.h"
#include "platform/time.h"

// The computer batsmen's running: how soon they see the ball back at a wicket,
// and the call, each frame, to run, stay or turn back.

namespace game {

using namespace bat_ai_tuning;

RunCall callRun(const RunPicture& picture, float skill, float misjudgement) {
    const float margin = kRunMarginAtNoSkill + kRunMarginGainWithSkill * skill;
    const float spare = picture.ballBackIn + misjudgement - picture.runTakes;
    if (!picture.running) {
        return spare > margin ? RunCall::run : RunCall::stay;
    }
    // Running: turn back while it is the quicker way home and the run is not on.
    if (spare < 0 && picture.runDone < kCommitShare) {
        return RunCall::turnBack;
    }
    return RunCall::stay;
}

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
                return std::max(0.0f, kTakeToRelease - heldFor) + kThrowFlight;
            }
        }
        const float toBowler = glm::length(platform::Vec3(at.x - kBowlerEnd.x, 0, at.z - kBowlerEnd.z));
        return toBowler / std::max(speed, 1.0f);
    }
    // Free: where it will stop if nobody stops it, and the nearest fielder to that.
    const float roll = speed * speed / (2.0f * kRollingSlowdown);
    const platform::Vec3 heading =
        speed > 0 ? platform::Vec3(velocity.x, 0, velocity.z) / speed : platform::Vec3(0.0f);
    const platform::Vec3 stop = at + heading * roll;
    float nearest = 1e9f;
    if (roster) {
        for (const platform::GameObject* fielder : BatAi::fieldSeen()) {
            const platform::Vec3 place = fielder->transform().position();
            // He meets it on the way if he stands near its path, else where it stops.
            const float toStop = glm::length(platform::Vec3(stop.x - place.x, 0, stop.z - place.z));
            const float toBall = glm::length(platform::Vec3(at.x - place.x, 0, at.z - place.z));
            nearest = std::min(nearest, std::min(toStop, toBall));
        }
    }
    if (nearest > 1e8f) {
        return 0.0f;
    }
    return nearest / kFielderRunSpeed + kTakeToRelease + kThrowFlight;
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
    const bool running = striker->RunningForwards();
    if (!running && !striker->CanStartRun()) {
        return;
    }
    RunPicture picture;
    picture.running = running;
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
