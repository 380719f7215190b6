#pragma once
// What the physics files share (physics_bodies, physics_world, physics_pairs,
// physics_step): the collision groups, the marks and limits of the stepping, and
// the conversions to and from Bullet. Internal to src/platform/physics*.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/physics.h"

namespace platform::physics_detail {

// Collision groups: who may touch whom in the broadphase. Pairs between a
// trigger and something without a body are dropped later, in the dispatcher.
// A volume that rides on a body (a figure's, the ball's) meets everything; one
// that does not (a zone on the pitch) only meets what moves, since a trigger pair
// needs a body on one side.
constexpr int kGroupDynamic = 1;
constexpr int kGroupStatic = 2;
constexpr int kGroupKinematic = 4;
constexpr int kGroupTrigger = 8;         // free volume, no body above it
constexpr int kGroupRidingTrigger = 16;  // volume moving with a body
constexpr int kMaskDynamic =
    kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger | kGroupRidingTrigger;
constexpr int kMaskStatic = kGroupDynamic | kGroupRidingTrigger;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger | kGroupRidingTrigger;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic | kGroupRidingTrigger;
constexpr int kMaskRidingTrigger =
    kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger | kGroupRidingTrigger;
constexpr int kMaskNone = 0;

// User index of a collision object: what its user pointer is. The second user
// index holds the serial of the object's root, so a figure never triggers itself.
constexpr int kOwnerBody = 1;              // a RigidBody
constexpr int kOwnerCollider = 2;          // a free Collider with no body above it
constexpr int kOwnerColliderWithBody = 3;  // a free Collider moving with a body

// Contact points closer than this count as touching for collision-enter.
constexpr btScalar kTouchDistance = 0.005f;

// A moved figure or volume that jumps further than this in one step was placed,
// not moved: it goes there directly instead of sweeping through what lies between.
constexpr float kPlacementDistance = 1.5f;

// Longest move of any body within one internal step, and the most internal steps
// a fixed step may take (120 units/s at a 0.02 s step).
constexpr float kMaximumTravelPerSubstep = 0.03f;
// Longest move of a trigger volume within one internal step: thinner than any volume.
// A fast body whose path this step comes near volumes or the ground, but near no
// other solid, moves as far: it is looked at well inside any volume it crosses,
// and a plane cannot be passed through.
constexpr float kMaximumVolumeTravelPerSubstep = 0.1f;
// ...and one whose path comes near nothing at all (a ball in the air) this far.
constexpr float kMaximumOpenTravelPerSubstep = 0.3f;
// Room kept around a path when looking for what it may come near.
constexpr float kReachAllowance = 0.05f;

// Faster than this (units per second) counts as fast for trigger sampling: below
// it a body moves at most 0.1 units a step, less than any volume or body is deep.
constexpr float kFastSpeed = 5.0f;
constexpr int kMaximumSubsteps = 80;

// A dynamic body this still for Bullet's two seconds goes to sleep and costs
// nothing until something wakes it. The thresholds are far below any motion the
// game shows, so only a body truly at rest (a standing stump, a held ball) sleeps.
constexpr btScalar kSleepLinearSpeed = 0.005f;
constexpr btScalar kSleepAngularSpeed = 0.01f;

inline btVector3 toBullet(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 fromBullet(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBullet(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat fromBullet(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// glm::slerp(from, to, t) along one turn at many t: what depends only on the
// ends is worked out once, and each turn is the same sum glm's makes, so the
// result is the same to the last bit.
class Turn {
  public:
    Turn(Quat from, Quat to) : from_(from), to_(to) {
        float cosTheta = glm::dot(from, to);
        if (cosTheta < 0.0f) {
            to_ = -to;
            cosTheta = -cosTheta;
        }
        linear_ = cosTheta > 1.0f - glm::epsilon<float>();
        if (!linear_) {
            angle_ = std::acos(cosTheta);
            sinAngle_ = std::sin(angle_);
        }
    }
    Quat at(float t) const {
        if (linear_) {
            return Quat(glm::mix(from_.w, to_.w, t), glm::mix(from_.x, to_.x, t), glm::mix(from_.y, to_.y, t),
                        glm::mix(from_.z, to_.z, t));
        }
        return (std::sin((1.0f - t) * angle_) * from_ + std::sin(t * angle_) * to_) / sinAngle_;
    }

  private:
    Quat from_, to_;
    bool linear_ = true;
    float angle_ = 0, sinAngle_ = 1;
};

inline bool isTriggerObject(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

inline bool hasBody(const btCollisionObject* object) {
    return object->getUserIndex() == kOwnerBody || object->getUserIndex() == kOwnerColliderWithBody;
}

inline std::uint64_t rootSerialOf(const GameObject& object) {
    const GameObject* root = &object;
    while (root->transform().parent()) {
        root = root->transform().parent();
    }
    return root->serial();
}

// Bits of the third user index, worked out once per step.
constexpr int kMarkFast = 1;      // moves faster than kFastSpeed
constexpr int kMarkListened = 2;  // its object has behaviours, which may want its events

// Do two placed shapes overlap (touching included)? (physics_pairs.cpp)
bool shapesOverlap(const btCollisionShape* a, const btTransform& at, const btCollisionShape* b,
                   const btTransform& bt, int& partA, int& partB);

// A collider's Bullet shape, and its material on a collision object. (physics_bodies.cpp)
std::unique_ptr<btCollisionShape> makeShape(const Shape& shape);
void applyMaterial(btCollisionObject& object, const PhysicsMaterial& material);

inline std::pair<std::uint64_t, std::uint64_t> orderedPair(std::uint64_t a, std::uint64_t b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace platform::physics_detail
