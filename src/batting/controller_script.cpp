#include "batting/controller_script.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "batsmen/striker_charge.h"
#include "batting/bal.h"
#include "batting/manager_script.h"
#include "match/perfect.h"
#include "match/wicketnoball.h"
#include "platform/log.h"
#include "platform/random.h"
#include "presentation/audio_manager_script.h"
#include "presentation/first_ball_coach.h"
#include "presentation/stroke_feedback.h"

namespace game {

platform::InstanceSlot<ControllerScript> ControllerScript::instance;

namespace {

struct TimingZone {
    const char* tag;
    float slidValue;
    float slideValue;
    const char* logLine;
};

constexpr TimingZone kTimingZones[] = {
    {"early", 0.45f, 2.0f, "e"}, {"nice", 0.8f, 2.0f, "n"},  {"perfect", 1.2f, 2.0f, "perd"},
    {"good", 0.9f, 2.0f, "g"},   {"late", 0.52f, 2.0f, "l"},
};

// A bat tilted back further than this (its facing's downward part) plays a lofted stroke.
constexpr float kLoftedFacing = 0.3f;
// The slowest approach the timing is measured against, units per second: a ball
// nearly stopped in the volume is not timed to the year.
constexpr float kSlowestApproach = 5.0f;

}  // namespace

void ControllerScript::onCreate() {
    instance = this;
    claimInningsSlot(Innings::batting);
    ballType = 0;
}

void ControllerScript::onStart() {
    trow = true;
    takeRestPosition();
}

void ControllerScript::ThrowBall() {
    if (isBallThrown) {
        return;
    }
    only = 0;
    isBallThrown = true;
    notwide = false;
    if (ManagerScript::instance) {
        ManagerScript::instance->EnableBatSwipePanel();
    }
    launchAtMarker();
    addDeliveryToOver();
    reseted = false;
    watchSettling();
}

void ControllerScript::onCollisionEnter(const platform::Collision& collision) {
    platform::GameObject& other = *collision.other;
    if (!isBallHit && other.compareTag("Pitch")) {
        chooseSpin();
        if (!firstBounce) {
            turnOffThePitch();
            angle = std::atan2(direction.y, direction.z) * platform::kDegreesPerRadian;
        }
        if (AudioManagerScript::instance) {
            AudioManagerScript::instance->PlayBounceAudio();
        }
    }
    if (other.compareTag("Stump")) {
        knockStump(other);
    }
}

void ControllerScript::onFrame() {
    const bool dismissed = Wicketnoball::instance && Wicketnoball::instance->wicket;
    // Off once the ball came off the bat or a wicket fell, but back on for an
    // unplayed ball: the later rule wins, as it always has.
    if (!touched && !toed && !padded) {
        switchWideVolume(true);
    } else if (toed || dismissed || padded) {
        switchWideVolume(false);
    }
    // The first ball waits for the coach: the wait for the run-up starts once it is read.
    if (!isBallThrown && trow && !FirstBallCoach::coversPlay()) {
        trow = false;
        startRoutine("Waitthree", Waitthree());
    }
    layTrajectoryMarker();
    handOverStroke();
}

void ControllerScript::onPhysics() {
    // Also before every physics step, so that at a low frame rate a struck ball
    // cannot travel from the crease line on into the stumps before the frame tick.
    handOverStroke();
    watchPads();
}

void ControllerScript::onTriggerEnter(platform::Collider& other) {
    const platform::GameObject& volume = other.gameObject();
    if (touched) {
        for (const TimingZone& zone : kTimingZones) {
            if (volume.compareTag(zone.tag)) {
                showGrade(zone.slidValue, zone.slideValue, zone.logLine, zone.tag);
                // The gauges show from the first graded swipe, connected or not.
                show(sta, true);
                if (StrokeFeedback::instance) {
                    StrokeFeedback::instance->Graded(zone.tag);
                }
                touched = false;
                break;
            }
        }
    }
    if (volume.compareTag("keep")) {
        keepit = true;
    }
}

void ControllerScript::HitTheBall(platform::Vec3 hitDirection, float batSpeed) {
    if (!perfect::instance || !perfect::instance->inimpact || deadForTheBat()) {
        return;
    }
    toed = true;
    show(sta, true);
    const float length = glm::length(hitDirection);
    const platform::Vec3 facing = length > 0 ? hitDirection / length : platform::Vec3(0, 0, 1);
    direction = facing;
    judgeEdge();
    isBallHit = true;
    if (batter) {
        const platform::Vec3 position = batter->position();
        const float markerX = marker ? marker->transform().position().x : position.x - 1.2f;
        // The striker lines up with the spot where the ball pitched.
        batter->setPosition(platform::Vec3(markerX + 1.2f, position.y, position.z));
    }
    mybat = batSpeed;
    setball = true;

    // The swipe gave the stroke's line and the bat's loft; the moment and the ball
    // decide what comes of it. The ball leaves against the bat's facing.
    StrokeAttempt attempt;
    attempt.bearing = std::atan2(facing.x, facing.z) * platform::kDegreesPerRadian;
    attempt.lofted = -facing.y > kLoftedFacing;
    attempt.power = ManagerScript::instance ? ManagerScript::instance->batSpeedSliderValue : 0.5f;
    const platform::Vec3 at = transform().position();
    const float approach = rb ? rb->velocity().z : 0.0f;
    // Seconds until the ball would have reached the best point: positive early.
    // Down the pitch, the best point is as far in front of him as ever.
    const float advance = StrikerCharge::instance ? StrikerCharge::instance->Advance() : 0.0f;
    attempt.timingError = (kBestContactZ - advance - at.z) / std::max(approach, kSlowestApproach);
    attempt.ballSpeed = ballSpeed;
    attempt.ballType = ballType;
    // Not yet pitched: a full toss, met as the fullest length.
    attempt.pitchedZ = firstBounce ? pitchedAt.z : std::max(at.z, targetPosition.z);
    attempt.lineX = at.x;
    if (!judgesStrokes) {
        direction = facing;
        return;
    }
    const StrokeResult stroke = JudgeStroke(attempt, platform::random());
    direction = -StrokeTravel(stroke.bearing, stroke.elevation);
    strokePower = stroke.power;
    edged = stroke.edged;
    lastAttempt = attempt;
    lastStroke = stroke;
    ++strokesMade;
    platform::debugLog().write(std::string("stroke judged: ") + StrokeGradeWord(stroke.grade));
    if (StrokeFeedback::instance) {
        StrokeFeedback::instance->Judged(StrokeGradeWord(stroke.grade));
    }
}

void ControllerScript::ResetBall() {
    switchWideVolume(true);
    // A swipe that came after every zone belongs to this delivery: it must not grade the next.
    touched = false;
    isBallHit = false;
    firstBounce = false;
    advanceOverDisplay();
    toed = false;
    edged = false;
    forgetPads();
    isBallThrown = false;
    if (rb) {
        rb->setVelocity(platform::Vec3(0.0f));
        // A spin left from the last roll would change how the next delivery grips the pitch.
        rb->setAngularVelocity(platform::Vec3(0.0f));
    }
    keepit = false;
    if (rb) {
        rb->setUseGravity(false);
    }
    show(wave, false);
    trow = true;
    show(retbu, false);
    reseted = true;
    transform().setPosition(defaultPosition);
    stupo = false;
    some = false;
    strokePower = 1.0f;
    edged = false;
    markLastBall();
    removeTrajectoryMarkers();
}

void ControllerScript::keepball() {
    if (rb) {
        rb->setVelocity(platform::Vec3(1, 1, 1));
        rb->setUseGravity(true);
    }
}

// Armed by every reset, the last ball's too: the bowler refuses the run-up once
// the innings is decided.
platform::Routine ControllerScript::Waitthree() {
    co_await platform::waitSeconds(runUpDelay);
    if (bal::instance) {
        bal::instance->ThrowBall();
    }
}

}  // namespace game
