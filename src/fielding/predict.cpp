/*
 * Solves the ball's fall from its current velocity, then steps samples along an arc from the
 * impact point to place the marker. The per-frame check starts this, and `targ` keeps it from
 * running again. Reset re-arms both latches, `targ` and `stop`, for the next delivery.
 */
#include "fielding/predict.h"

#include <cmath>

#include "fielding/fielde.h"
#include "fielding/fielder.h"
#include "platform/math.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<Predict> Predict::instance;

namespace {

// Beyond this many refinement samples the marker goes on the impact point: with
// no planar gravity pulling the samples down the search would never end.
constexpr int kMaximumRefinementSamples = 10000;
constexpr float kMarkerHeightBelow = 1.0f;

template <class FielderClass>
bool walkingBack() {
    // A missing fielder counts as not walking back, so it does not hold the prediction up.
    return FielderClass::instance && FielderClass::instance->react;
}

}  // namespace

void Predict::onStart() {
    instance = this;
    stop = false;
    body_ = gameObject().getComponent<platform::RigidBody>();
    if (body_) {
        body_->setVelocity(startvel);
    }
}

void Predict::onFrame() {
    if (!preball || preball->position().y <= kTriggerHeight || targ != 0) {
        return;
    }
    const std::string& scene = runtime().activeSceneName();
    // While `react` is set `targ` stays 0, so the check repeats on the next frame.
    if (scene == "balling" && !walkingBack<Fielder>()) {
        Prediction();
        targ = 1;
    }
    if (scene == "batting" && !walkingBack<Fielde>()) {
        Prediction();
        targ = 1;
    }
}

void Predict::Prediction() {
    if (!body_) {
        return;
    }
    const platform::Vec3 velocity = body_->velocity();
    const platform::Vec3 position = transform().position();
    v = velocity.y;
    a = runtime().physics().gravity().y;
    d = -position.y;
    const float discriminant = v * v + 2 * a * d;
    // No downward gravity, or a ball that never reaches the ground: nothing to predict.
    if (a >= 0 || discriminant < 0) {
        return;
    }
    const float r = std::sqrt(discriminant);
    // With `a` negative this root is the later crossing of y = 0: height 10, v 0 and a -20 give r
    // 20 and t 1.
    const float t = -(r + v) / a;
    impactPos = position + velocity * t;
    // The straight-line step above ignores gravity, so its height is replaced by ground level.
    impactPos.y = 0;

    const float s = std::sqrt(v * v + c * c);
    const float angleDegrees = std::atan2(v, c) * platform::kDegreesPerRadian;
    const float theta = angleDegrees * platform::kRadiansPerDegree;
    const float planar = runtime().physics().planarGravity();
    float w = 0.1f;
    // A `stop` left true skips the loop: `impactPos` changes but the marker stays put.
    for (int sample = 0; !stop; ++sample) {
        const platform::Vec3 point(impactPos.x + s * w * std::cos(theta),
                                   impactPos.y + s * w * std::sin(theta) - 0.5f * planar * w * w,
                                   impactPos.z + s * w * std::cos(theta));
        w += 0.1f;
        if (point.y < kMarkerHeightBelow || sample >= kMaximumRefinementSamples) {
            if (target) {
                target->setPosition(point.y < kMarkerHeightBelow ? point : impactPos);
            }
            stop = true;
        }
    }
}

void Predict::Reset() {
    targ = 0;
    stop = false;
}

}  // namespace game
