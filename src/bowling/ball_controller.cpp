/*
 * Carries one delivery from release to reset in the innings where the computer bats. `ThrowBall`
 * launches the ball and has `BatAi` store a timing and an angle here; the zone matching that
 * timing then sets off `swing`, which passes the angle to `Controller`. `HitTheBall` records
 * direction and speed for the stroke, and the frame and physics ticks both call `handOverStroke`.
 * `ResetBall` must run before another delivery, as it clears the flags these steps share.
 */
#include "bowling/ball_controller.h"

#include <string_view>

#include "batsmen/batsmanmove.h"
#include "bowling/bat_ai.h"
#include "bowling/controller.h"
#include "bowling/manager.h"
#include "match/perfect.h"
#include "match/wicketnoball.h"
#include "platform/animation.h"
#include "presentation/audio_manager_script.h"

namespace game {

platform::InstanceSlot<BallController> BallController::instance;

namespace {

// One grade of timing: `tag` is compared with the zone's volume and also handed to `showGrade`, so
// a row and its scene tag must agree.
struct TimingZone {
    const char* tag;
    int timing;
    float slidValue;
    float slideValue;
    const char* logLine;
};

constexpr TimingZone kTimingZones[] = {
    {"early", 0, 0.45f, 2.0f, "e"}, {"nice", 1, 0.75f, 2.0f, "n"}, {"perfect", 2, 1.15f, 2.0f, "perd"},
    {"good", 3, 0.85f, 2.0f, "g"},  {"late", 4, 0.52f, 2.0f, "l"},
};

}  // namespace

void BallController::onCreate() {
    instance = this;
    claimInningsSlot(Innings::balling);
    // `BatAi::readBall` takes type 0 as a ball that holds its line.
    ballType = 0;
}

void BallController::onStart() {
    takeRestPosition();
}

void BallController::ThrowBall() {
    // Further calls do nothing until `ResetBall` clears the flag, so one delivery is counted once.
    if (isBallThrown) {
        return;
    }
    only = 0;
    isBallThrown = true;
    notwide = false;
    launchAtMarker();
    addDeliveryToOver();
    reseted = false;
    // Must follow `addDeliveryToOver`: `BatAi` subtracts one from the count to get the balls
    // already bowled. On the fifth ball of twelve it reads 5, takes 4 as bowled and plays with 8
    // left.
    if (BatAi::instance) {
        BatAi::instance->Batit();
    }
    watchSettling();
}

void BallController::onFrame() {
    const bool dismissed = Wicketnoball::instance && Wicketnoball::instance->wicket;
    // Off once the ball came off the bat or a wicket fell, but back on for an
    // unplayed ball: the later rule wins.
    if (!touched && !toed && !padded) {
        switchWideVolume(true);
    } else if (toed || dismissed || padded) {
        // With only `touched` set and no wicket, neither branch runs and the volume stays as it
        // was.
        switchWideVolume(false);
    }
    if (rb && isTrajectoryEnabled && glm::length(rb->velocity()) > 0) {
        layTrajectoryMarker();
        if (slia) {
            ballSpeed = slia->value();
        }
    }
    handOverStroke();
}

void BallController::onPhysics() {
    // Also before every physics step, so that at a low frame rate a struck ball
    // cannot travel from the crease line on into the stumps before the frame tick.
    handOverStroke();
    watchPads();
}

void BallController::onCollisionEnter(const platform::Collision& collision) {
    platform::GameObject& other = *collision.other;
    if (!isBallHit && other.compareTag("Pitch")) {
        chooseSpin();
        if (!firstBounce) {
            turnOffThePitch();
        }
        if (AudioManagerScript::instance) {
            AudioManagerScript::instance->PlayBounceAudio();
        }
    }
    // Not tied to `isBallHit`, so a ball played on to the stumps counts as well.
    if (other.compareTag("Stump")) {
        knockStump(other);
        Stopball();
    }
}

void BallController::onTriggerEnter(platform::Collider& other) {
    const platform::GameObject& volume = other.gameObject();
    for (const TimingZone& zone : kTimingZones) {
        // Both must match: with timing 2 the ball passes through "early" and "nice" without a
        // swing and sets one off only at "perfect".
        if (zone.timing == timing && volume.compareTag(zone.tag)) {
            swing(zone.tag);
            break;
        }
    }
    if (volume.compareTag("keep")) {
        keepit = true;
    }
}

void BallController::swing(const char* tag) {
    for (const TimingZone& zone : kTimingZones) {
        if (zone.timing == timing && std::string_view(zone.tag) == tag) {
            showGrade(zone.slidValue, zone.slideValue, zone.logLine, zone.tag);
            // Zones go off before the stroke, so `swingBeforePads` finds no active one and cannot
            // swing again at this ball.
            switchZones(false);
            if (Controller::instance) {
                Controller::instance->HitTheBall(angles);
            }
            return;
        }
    }
}

void BallController::swingBeforePads(platform::Vec3 from, platform::Vec3 to, float padShare) {
    // The zone's trigger would fire only after the step, with the ball already
    // at the pads: at pace a late swing (its zone begins just in front of them)
    // was lost to the pads more often than not.
    for (const TimingZone& zone : kTimingZones) {
        if (zone.timing != timing) {
            continue;
        }
        for (platform::GameObject* volume : tim) {
            if (!volume || !volume->compareTag(zone.tag) || !volume->activeSelf()) {
                continue;
            }
            const platform::Collider* box = volume->getComponent<platform::Collider>();
            if (!box) {
                continue;
            }
            const platform::Vec3 center = volume->transform().position() + box->center();
            // Growing the half size by the ball's radius lets the ball's centre be tested as a
            // point: a side of 1.0 and a radius of 0.1 give 0.6.
            const platform::Vec3 reach = box->shape().size * 0.5f + platform::Vec3(wicketLine.ballRadius);
            float share = 0;
            // Shares are fractions of the step. With the pads at 0.6, a zone entered at 0.4 brings
            // the swing and one at 0.7 does not.
            if (segmentEntersBox(from, to, center - reach, center + reach, share) && share <= padShare) {
                swing(zone.tag);
            }
            return;
        }
    }
}

void BallController::HitTheBall(platform::Vec3 hitDirection, float batSpeed) {
    // Comes before the checks below, so the batsman plays his animation even when the bat misses.
    if (Batsmanmove::instance) {
        Batsmanmove::instance->Batanim(angles);
    }
    if (!perfect::instance || !perfect::instance->inimpact || deadForTheBat()) {
        return;
    }
    show(sta, true);
    isBallHit = true;
    toed = true;
    if (batter) {
        const platform::Vec3 position = batter->position();
        // Without a marker the 1.2 cancels out and the batter keeps his x; with one at -0.5 he
        // moves to 0.7.
        const float markerX = marker ? marker->transform().position().x : position.x - 1.2f;
        batter->setPosition(platform::Vec3(markerX + 1.2f, position.y, position.z));
    }
    const float length = glm::length(hitDirection);
    // A zero vector stays zero, since dividing by its length would give NaN.
    direction = length > 0 ? hitDirection / length : platform::Vec3(0.0f);
    judgeEdge();
    mybat = batSpeed;
    setball = true;
}

void BallController::ResetBall() {
    firstBounce = false;
    some = false;
    isBallHit = false;
    if (ild) {
        ild->enabled = true;
    }
    isBallThrown = false;
    if (rb) {
        rb->setVelocity(platform::Vec3(0.0f));
        // A spin left from the last roll would change how the next delivery grips the pitch.
        rb->setAngularVelocity(platform::Vec3(0.0f));
    }
    advanceOverDisplay();
    show(wicket, false);
    reseted = true;
    show(retbu, false);
    toed = false;
    edged = false;
    forgetPads();
    setball = false;
    show(sta, false);
    show(wave, false);
    // Without this the ball would fall from its rest position while waiting for the next release.
    if (rb) {
        rb->setUseGravity(false);
    }
    stupo = false;
    keepit = false;
    switchWideVolume(true);
    transform().setPosition(defaultPosition);
    markLastBall();
    // Undoes the switch-off in `swing`; otherwise the computer could not swing at the next ball.
    switchZones(true);
    removeTrajectoryMarkers();
}

void BallController::Slidestop() {
    if (Manager::instance) {
        Manager::instance->ChangeBallSpeed();
    }
    // The animator stays off until `ResetBall` enables it again.
    if (ild) {
        ild->enabled = false;
    }
}

void BallController::switchZones(bool on) {
    for (platform::GameObject* zone : tim) {
        show(zone, on);
    }
}

}  // namespace game
