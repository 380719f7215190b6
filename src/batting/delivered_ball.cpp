#include "batting/delivered_ball.h"

#include "presentation/commentary.h"

#include "fielding/feildset.h"
#include "match/over.h"
#include "match/scorecard.h"
#include "match/wicketnoball.h"
#include "platform/log.h"
#include "platform/time.h"
#include "presentation/audio_manager_script.h"

namespace game {

namespace {
platform::InstanceSlot<DeliveredBall> battingBall;
platform::InstanceSlot<DeliveredBall> ballingBall;

platform::Vec3 unitOrZero(platform::Vec3 v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : platform::Vec3(0.0f);
}
}  // namespace

DeliveredBall* DeliveredBall::of(Innings innings) {
    return innings == Innings::batting ? battingBall.get() : ballingBall.get();
}

void DeliveredBall::claimInningsSlot(Innings innings) {
    (innings == Innings::batting ? battingBall : ballingBall) = this;
}

void DeliveredBall::takeRestPosition() {
    defaultPosition = transform().position();
    startPosition = defaultPosition;
    rb = gameObject().getComponent<platform::RigidBody>();
}

void DeliveredBall::launchAtMarker() {
    targetPosition = marker ? marker->transform().position() : startPosition;
    direction = unitOrZero(targetPosition - startPosition);
    if (rb) {
        rb->addImpulse(direction * ballSpeed);
    }
}

void DeliveredBall::chooseSpin() {
    // A faster ball turns less; a ball with no speed (a control set to 0 in flight) does not turn.
    const float turn = ballSpeed > 0 ? spinScalar / ballSpeed : 0.0f;
    if (ballType == 2) {
        spinBy = -turn;
    } else if (ballType == 1) {
        spinBy = turn;
    } else if (ballType == 0) {
        spinBy = direction.x;
    }
}

void DeliveredBall::turnOffThePitch() {
    firstBounce = true;
    const platform::Vec3 pitchedAt = transform().position();
    Scorecard::BallPitched(pitchedAt.x, pitchedAt.z);
    if (rb) {
        rb->setUseGravity(true);
    }
    direction = unitOrZero(platform::Vec3(spinBy, -(direction.y * bounceScalar * ballSpeed), direction.z));
    if (rb) {
        rb->addImpulse(direction * ballSpeed);
    }
}

void DeliveredBall::knockStump(platform::GameObject& stump) {
    if (AudioManagerScript::instance) {
        AudioManagerScript::instance->PlayBatHitAudio();
    }
    if (auto* body = stump.getComponent<platform::RigidBody>()) {
        body->setUseGravity(true);
    }
    // A fielded ball thrown onto the stumps is no bowled ball: the run-out judge
    // of the batsmen decides whether anyone was out of his ground.
    if (fm && fm->hasReachedBall) {
        return;
    }
    stupo = true;
    if (Wicketnoball::instance) {
        Wicketnoball::instance->Raise(Dismissal::Bowled);
    }
    show(wicket, true);
}

void DeliveredBall::handOverStroke() {
    if (!setball || !ball) {
        return;
    }
    const platform::Vec3 position = ball->transform().position();
    if (position.z < kCreaseLineZ) {
        return;
    }
    ball->transform().setPosition(
        platform::Vec3(position.x, position.y, batter ? batter->position().z : position.z));
    if (rb) {
        rb->setVelocity(platform::Vec3(0.0f));
        rb->addImpulse(-direction * (mybat + 0.5f * ballSpeed));
        if (!firstBounce) {
            rb->setUseGravity(true);
        }
    }
    Scorecard::StrokePlayed(-direction.x, -direction.z);
    show(wave, true);
    some = true;
    setball = false;
}

void DeliveredBall::layTrajectoryMarker() {
    if (!rb || !isTrajectoryEnabled || !trajectoryMarker || glm::length(rb->velocity()) <= 0) {
        return;
    }
    // Paused, the ball stands still: a marker a frame would pile up on one spot.
    if (time().timeScale() <= 0) {
        return;
    }
    platform::GameObject& copy = runtime().instantiate(trajectoryMarker, transform().position());
    if (trajectoryHolder) {
        copy.transform().setParent(trajectoryHolder, true);
    }
}

void DeliveredBall::removeTrajectoryMarkers() {
    if (!trajectoryHolder) {
        return;
    }
    const auto children = trajectoryHolder->transform().children();
    for (std::size_t i = children.size(); i-- > 0;) {
        runtime().destroy(*children[i]);
    }
}

void DeliveredBall::advanceOverDisplay() {
    if (!notwide && only == 0) {
        if (teover == 5) {
            teover = 0;
            fstdigit += 1;
        } else {
            teover += 1;
        }
    }
    only = 1;
}

void DeliveredBall::markLastBall() {
    if (Over::instance && Over::overs == Over::instance->ovrs) {
        change = true;
    }
}

void DeliveredBall::addDeliveryToOver() {
    if (Over::instance) {
        Over::instance->ovrs += 1;
        Scorecard::BallReleased(Scorecard::SpeedKmh(ballSpeed), ballType);
    }
}

void DeliveredBall::showGrade(float slidValue, float slideValue, const char* logLine, const char* zoneTag) {
    if (slid) {
        slid->setValue(slidValue);
    }
    if (slide) {
        slide->setValue(slideValue);
    }
    platform::debugLog().write(logLine, std::string("stroke timed in the \"") + zoneTag + "\" zone");
    Commentary::NoteTiming(zoneTag);
}

void DeliveredBall::Stopball() {
    if (rb) {
        rb->setVelocity(platform::Vec3(0.0f));
    }
}

void DeliveredBall::SwitchSide() {
    const platform::Vec3 position = transform().position();
    transform().setPosition(platform::Vec3(-position.x, position.y, position.z));
    defaultPosition = transform().position();
    startPosition = defaultPosition;
}

void DeliveredBall::switchWideVolume(bool on) {
    if (!wide) {
        return;
    }
    for (platform::Collider* volume : wide->getComponents<platform::Collider>()) {
        volume->setEnabled(on);
    }
}

void DeliveredBall::watchSettling() {
    ++deliveriesReleased;
    startRoutine("Waittoreset", Waittoreset(deliveriesReleased));
}

platform::Routine DeliveredBall::Waittoreset(long delivery) {
    co_await platform::waitSeconds(4);
    if (unsettled(delivery)) {
        startRoutine("Waitt", Waitt(delivery));
    }
}

platform::Routine DeliveredBall::Waitt(long delivery) {
    co_await platform::waitSeconds(4);
    // The watch belongs to its own delivery: in "balling" the next one may already be in flight.
    if (unsettled(delivery)) {
        offerManualReset();
    }
    co_await platform::waitSeconds(kHeldBallResetSeconds);
    // Nothing settled it though someone had the ball: never leave the player without a way on.
    if (unsettled(delivery) && !(retbu && retbu->activeSelf())) {
        ++heldBallResetsOffered;
        platform::debugLog().write("reset offered with the ball held");
        show(retbu, true);
    }
}

void DeliveredBall::offerManualReset() {
    if (!reseted && !(fm && fm->hasReachedBall)) {
        show(retbu, true);
    }
}

}  // namespace game
