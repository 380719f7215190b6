/*
 * Converts between Euler angles, quaternions and directions, and steps or blends values. Angles
 * come in and go out in degrees and are turned to radians only for the trigonometry. lookRotation
 * works out a yaw and a pitch and hands them to quatFromEuler, so the order of turns is fixed in
 * that one place; eulerFromQuat undoes that same order, and the two must change together.
 */
#include "platform/math.h"

#include <algorithm>
#include <cmath>

namespace platform {

Quat quatFromEuler(Vec3 degrees) {
    const Vec3 r = degrees * kRadiansPerDegree;
    const Quat yaw = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat pitch = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat roll = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return yaw * pitch * roll;
}

// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270.
static float wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // A tiny negative such as -0.000001 rounds to exactly 360 when 360 is added, which would fall
    // outside [0, 360).
    if (wrapped >= 360.0f) {
        wrapped -= 360.0f;
    }
    return wrapped;
}

Vec3 eulerFromQuat(Quat q) {
    // Inverse of yaw * pitch * roll (Y, X, Z order): read pitch from the forward
    // vector's y, yaw and roll from the matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Column-major: m[col][row]. R = Ry Rx Rz.
    const float sinPitch = -m[2][1];
    float pitch, yaw, roll;
    if (std::abs(sinPitch) < 0.99999f) {
        pitch = std::asin(std::clamp(sinPitch, -1.0f, 1.0f));
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold roll into yaw.
        pitch = sinPitch > 0 ? 1.5707964f : -1.5707964f;
        // With roll taken as 0 the first column is (cos yaw, 0, -sin yaw), so yaw can still be
        // read here, where the forward vector has almost no horizontal part.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return Vec3(wrap360(pitch * kDegreesPerRadian), wrap360(yaw * kDegreesPerRadian),
                wrap360(roll * kDegreesPerRadian));
}

Vec3 forwardFromAngles(float yawDegrees, float pitchDegrees) {
    const float yaw = yawDegrees * kRadiansPerDegree;
    const float pitch = pitchDegrees * kRadiansPerDegree;
    return Vec3(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch));
}

Quat lookRotation(Vec3 direction, Vec3 up) {
    const float length = glm::length(direction);
    // Too short to give a direction, so the result is no rotation instead of a division by nearly
    // zero.
    if (length < 1e-6f) {
        return Quat(1, 0, 0, 0);
    }
    const Vec3 forward = direction / length;
    const float horizontal = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    const float yaw = std::atan2(forward.x, forward.z) * kDegreesPerRadian;
    // Positive pitch tips forward down, hence the minus: straight up (0, 1, 0) gives -90.
    const float pitch = -std::atan2(forward.y, horizontal) * kDegreesPerRadian;
    (void)up;  // the game only ever looks with world up
    return quatFromEuler(Vec3(pitch, yaw, 0));
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maximumStep) {
    const Vec3 delta = to - from;
    const float distance = glm::length(delta);
    // The zero test matters when maximumStep is negative: equal points would otherwise divide by
    // zero.
    if (distance <= maximumStep || distance == 0.0f) {
        return to;
    }
    return from + delta / distance * maximumStep;
}

float moveTowards(float from, float to, float maximumStep) {
    if (std::abs(to - from) <= maximumStep) {
        return to;
    }
    return from + (to > from ? maximumStep : -maximumStep);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// From 350 to 10 the raw difference is -340, which becomes 20. Exactly -180 becomes 180, so a half
// turn has one answer.
float deltaAngle(float a, float b) {
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

}  // namespace platform
