#pragma once
// Vector helpers in the game's convention: y up, +z from bowler to striker,
// Euler angles in degrees applied roll, then pitch, then yaw (yaw about y is outermost).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

// Rotation for Euler angles (x pitch, y yaw, z roll), in degrees.
Quat quatFromEuler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), of a rotation made by quatFromEuler.
Vec3 eulerFromQuat(Quat rotation);
// Forward (+z) of yaw and pitch in degrees: (sin yaw cos pitch, -sin pitch, cos yaw cos pitch).
Vec3 forwardFromAngles(float yawDegrees, float pitchDegrees);
// Rotation that faces `direction` with `up` as near to up as it can be.
Quat lookRotation(Vec3 direction, Vec3 up = Vec3(0, 1, 0));
// Moves `from` in a straight line towards `to` by at most `maximumStep`.
Vec3 moveTowards(Vec3 from, Vec3 to, float maximumStep);
float moveTowards(float from, float to, float maximumStep);
// Linear blend with t clamped to 0..1.
Vec3 lerp(Vec3 a, Vec3 b, float t);
float lerp(float a, float b, float t);
// Signed smallest difference b - a of two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b);

// What the screen's edges lose to a notch, rounded corners or a system bar, in
// logical units: widgets keep out of it.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

}  // namespace platform
