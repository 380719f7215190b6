/*
 * Carries a delivery from the launch at the marker, through the bounce, the stroke or the pads, to
 * the reset. The scene's ball class calls these steps from its collision, frame and physics hooks,
 * and they pass results on through shared fields: `direction` is set at launch, rewritten at the
 * bounce and read again when the stroke is applied. The flags `firstBounce`, `setball`, `toed`,
 * `padded` and `reseted` decide which step may still act, so a reset has to clear them before the
 * next release. Two timed routines watch for a delivery that does not settle.
 */
#include "batting/delivered_ball.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fielding/feildset.h"
#include "match/over.h"
#include "match/scorecard.h"
#include "match/wicketnoball.h"
#include "platform/log.h"
#include "platform/time.h"
#include "presentation/audio_manager_script.h"
#include "presentation/commentary.h"

namespace game {

namespace {
platform::InstanceSlot<DeliveredBall> battingBall;
platform::InstanceSlot<DeliveredBall> ballingBall;

// The zero vector stays zero instead of dividing by a zero length, which would put NaN into the
// impulses built from it.
platform::Vec3 unitOrZero(platform::Vec3 v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : platform::Vec3(0.0f);
}
}  // namespace

// Narrows the stretch of the segment that lies inside the box, axis by axis. On an axis running
// from 0 to 10 with the box at 4 to 6, the stretch is 0.4 to 0.6, so `share` becomes 0.4 unless
// another axis is entered later. `share` is left untouched on a miss.
bool segmentEntersBox(platform::Vec3 from, platform::Vec3 to, platform::Vec3 low, platform::Vec3 high,
                      float& share) {
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = from[axis];
        const float along = to[axis] - from[axis];
        // Almost no movement along this axis: dividing by it would blow up, so the start alone
        // tells whether the segment can be inside.
        if (std::fabs(along) < 1e-7f) {
            if (start < low[axis] || start > high[axis]) {
                return false;
            }
            continue;
        }
        float near = (low[axis] - start) / along;
        float far = (high[axis] - start) / along;
        // Moving towards lower values, the segment meets the high face first.
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        // One axis is left before another is entered, so the segment passes the box by.
        if (enter > leave) {
            return false;
        }
    }
    share = enter;
    return true;
}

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
    // Without a marker the target is the start itself, the direction is zero and the ball gets no
    // push.
    targetPosition = marker ? marker->transform().position() : startPosition;
    direction = unitOrZero(targetPosition - startPosition);
    if (rb) {
        // The impulse adds to whatever velocity the body has, so the ball must have been stopped
        // before the launch.
        rb->addImpulse(direction * ballSpeed);
    }
}

// Has to run before `turnOffThePitch`, which builds the new direction from `spinBy`. With
// `spinScalar` 5 and `ballSpeed` 20 the turn is 0.25, to +x for type 1 and to -x for type 2; type
// 0 keeps the sideways part of the flight. Another type leaves `spinBy` as it was.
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
    pitchedAt = transform().position();
    Scorecard::BallPitched(pitchedAt.x, pitchedAt.z);
    if (rb) {
        rb->setUseGravity(true);
    }
    // The downward part of the flight is flipped and scaled by the speed before normalising, so a
    // faster ball leaves the pitch more steeply: -0.1 with `bounceScalar` 0.1 and speed 20 gives
    // 0.2 upwards.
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

// Called from both the frame and the physics tick; `setball` is cleared at the end, so a stroke is
// applied once. Until the ball reaches the crease line the stroke simply stays pending.
void DeliveredBall::handOverStroke() {
    if (!setball || !ball) {
        return;
    }
    const platform::Vec3 position = ball->transform().position();
    if (position.z < kCreaseLineZ) {
        return;
    }
    // The bat meets the ball on the crease line where he stands; down the pitch to
    // a spinner, he meets it where it is.
    const bool atTheCrease = batter && batter->position().z >= kCreaseLineZ - kCreaseStanceSlack;
    ball->transform().setPosition(
        platform::Vec3(position.x, position.y, atTheCrease ? batter->position().z : position.z));
    if (rb) {
        // The incoming speed is wiped first, so the impulse alone sets the stroke. With `mybat`
        // 20, `ballSpeed` 20 and `strokePower` 0.5 it is (20 + 10) * 0.5 = 15.
        rb->setVelocity(platform::Vec3(0.0f));
        rb->addImpulse(-direction * ((mybat + 0.5f * ballSpeed) * strokePower));
        // A ball met before it pitched still flies without gravity, which the bounce would have
        // switched on.
        if (!firstBounce) {
            rb->setUseGravity(true);
        }
    }
    Scorecard::StrokePlayed(-direction.x, -direction.z);
    show(wave, true);
    some = true;
    setball = false;
}

// A `padSize.x` of zero or less switches the pad test off.
void DeliveredBall::watchPads() {
    if (!isBallThrown || toed || padded || !rb || !batter || padSize.x <= 0 || deadForTheBat()) {
        return;
    }
    if ((fm && fm->hasReachedBall) || (Wicketnoball::instance && Wicketnoball::instance->wicket)) {
        return;
    }
    const platform::Vec3 from = transform().position();
    const platform::Vec3 velocity = rb->velocity();
    // At 25 units per second and a step of 0.02 s the ball moves 0.5, enough to jump through a
    // thin box, so the whole path is tested rather than its end points.
    const platform::Vec3 to = from + velocity * time().fixedDeltaTime();
    const platform::Vec3 center = batter->position() + padCenter;
    // Growing the box by the ball's radius lets the ball's centre be tested as a point.
    const platform::Vec3 reach = padSize * 0.5f + platform::Vec3(wicketLine.ballRadius);
    float share = 0;
    if (!segmentEntersBox(from, to, center - reach, center + reach, share)) {
        return;
    }
    swingBeforePads(from, to, share);
    // The swing may have connected just now, and then the pads no longer count.
    if (toed) {
        return;
    }
    padded = true;
    const platform::Vec3 impact = from + (to - from) * share;
    // Judged with the velocity of the approach, so this must come before the ball is deflected
    // below.
    lbw = judgeLbw(wicketLine, firstBounce, pitchedAt, impact, velocity, runtime().physics().gravity().y);
    LbwRecord::Record(lbw);
    // A ball that struck the batsman is no wide.
    switchWideVolume(false);
    transform().setPosition(impact);
    // A ball exactly on x = 0 goes to the +x side. Along the pitch, 25 slows to 10 and is raised
    // to `kPadRollOn`, 12, while 35 slows to 14 and stays.
    const float away = impact.x >= 0 ? 1.0f : -1.0f;
    rb->setVelocity(platform::Vec3(away * kPadSideways, velocity.y * kPadKeeps,
                                   std::max(velocity.z * kPadKeeps, kPadRollOn)));
    rb->setUseGravity(true);
    platform::debugLog().write(lbw.out ? "lbw" : "pad",
                               lbw.out ? "pads struck: lbw, out" : "pads struck: not out");
    if (lbw.out && Wicketnoball::instance) {
        Wicketnoball::instance->Raise(Dismissal::Lbw);
        show(wicket, true);
    }
}

void DeliveredBall::forgetPads() {
    padded = false;
    lbw = LbwPath{};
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
    // Destroyed from last to first, so a removal does not shift the indices still to be visited.
    const auto children = trajectoryHolder->transform().children();
    for (std::size_t i = children.size(); i-- > 0;) {
        runtime().destroy(*children[i]);
    }
}

void DeliveredBall::advanceOverDisplay() {
    Scorecard::DeliverySettled();
    // `only` is set to 0 at the release and to 1 here, so a second reset adds nothing, and a
    // called wide is not counted. The sixth ball wraps the display: `fstdigit` 2 with `teover` 5
    // becomes 3 and 0.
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

// Travel (0.2, 0.2, 1) is about 11 degrees off the line and rises about 11 degrees, so it is an
// edge; (0, 0, 1) has no rise and is not. Zero travel is not an edge.
bool DeliveredBall::IsEdge(platform::Vec3 travel) {
    const float length = glm::length(travel);
    if (length <= 0) {
        return false;
    }
    const platform::Vec3 unit = travel / length;
    const float across = std::sqrt(unit.x * unit.x + unit.z * unit.z);
    // Behind the stumps is +z, towards the keeper.
    const float offTheLine = std::atan2(std::fabs(unit.x), unit.z) * platform::kDegreesPerRadian;
    const float rise = std::atan2(unit.y, across) * platform::kDegreesPerRadian;
    return unit.z > 0 && offTheLine <= kEdgeArcDegrees && rise >= kEdgeMinimumRiseDegrees &&
           rise <= kEdgeHighestRiseDegrees;
}

void DeliveredBall::Stopball() {
    if (rb) {
        rb->setVelocity(platform::Vec3(0.0f));
    }
}

// Mirrors the current position and stores it as the rest position, so it expects the ball to be at
// rest. A second call brings the ball back.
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

// The running number identifies the delivery, so a routine that wakes after a newer release finds
// itself outdated and does nothing.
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
