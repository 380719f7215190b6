#include "platform/physics.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "platform/runtime.h"

namespace platform {

namespace {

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
constexpr int kMaskDynamic = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger | kGroupRidingTrigger;
constexpr int kMaskStatic = kGroupDynamic | kGroupRidingTrigger;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger | kGroupRidingTrigger;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic | kGroupRidingTrigger;
constexpr int kMaskRidingTrigger = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger | kGroupRidingTrigger;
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

btVector3 toBullet(Vec3 v) { return btVector3(v.x, v.y, v.z); }
Vec3 fromBullet(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
btQuaternion toBullet(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat fromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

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

bool isTriggerObject(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool hasBody(const btCollisionObject* object) {
    return object->getUserIndex() == kOwnerBody || object->getUserIndex() == kOwnerColliderWithBody;
}

std::uint64_t rootSerialOf(const GameObject& object) {
    const GameObject* root = &object;
    while (root->transform().parent()) {
        root = root->transform().parent();
    }
    return root->serial();
}

// Bits of the third user index, worked out once per step.
constexpr int kMarkFast = 1;      // moves faster than kFastSpeed
constexpr int kMarkListened = 2;  // its object has behaviours, which may want its events

// Does a convex shape reach through a plane (to its back side or onto it)?
bool planeOverlaps(const btStaticPlaneShape& plane, const btTransform& planeAt, const btConvexShape& shape,
                   const btTransform& shapeAt) {
    const btVector3 normal = planeAt.getBasis() * plane.getPlaneNormal();
    const btVector3 origin = planeAt * (plane.getPlaneNormal() * plane.getPlaneConstant());
    const btVector3 deepest = shapeAt * shape.localGetSupportingVertex(shapeAt.getBasis().transpose() * -normal);
    return normal.dot(deepest - origin) <= 0;
}

// Simple pairs worked out directly: a sphere's core is its centre, a capsule's
// the segment between its caps' centres (their margins are the radius), a box's
// the box inside its margin. The answer is yes or no when the distance of the
// cores is clearly inside or clearly outside the margins, and unsure within a
// hair of touching: there GJK decides, as for any other pair, so that the answer
// is the one GJK would give.
enum class Sure { No, Yes, Unsure };
constexpr btScalar kSureBand = 0.005f;

// The core of a sphere or capsule as a segment in world space.
bool coreSegment(const btConvexShape& shape, const btTransform& at, btVector3& from, btVector3& to) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        from = to = at.getOrigin();
        return true;
    }
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 axis(0, 0, 0);
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
        from = at * -axis;
        to = at * axis;
        return true;
    }
    return false;
}

Sure segmentOverlaps(const btVector3& from, const btVector3& to, const btConvexShape& other, const btTransform& otherAt,
                     btScalar reach) {
    btScalar nearest = 0;   // the distance of the cores is at least this...
    btScalar farthest = 0;  // ...and at most this
    if (other.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btVector3 centre = otherAt.getOrigin();
        const btVector3 along = to - from;
        const btScalar length2 = along.length2();
        const btScalar t = length2 > 0 ? btClamped((centre - from).dot(along) / length2, btScalar(0), btScalar(1)) : 0;
        nearest = farthest = (centre - (from + along * t)).length();
    } else if (other.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3& half = static_cast<const btBoxShape&>(other).getHalfExtentsWithoutMargin();
        const btVector3 a = otherAt.invXform(from);
        const btVector3 b = otherAt.invXform(to);
        const auto outside = [&](const btVector3& p) {
            return btVector3(std::max<btScalar>(std::abs(p.x()) - half.x(), 0),
                             std::max<btScalar>(std::abs(p.y()) - half.y(), 0),
                             std::max<btScalar>(std::abs(p.z()) - half.z(), 0))
                .length();
        };
        farthest = std::min({outside(a), outside(b), outside((a + b) * 0.5f)});
        // Every point of the segment lies at least its gap away from the box along each axis.
        for (int i = 0; i < 3; ++i) {
            const btScalar low = std::min(a[i], b[i]);
            const btScalar high = std::max(a[i], b[i]);
            nearest = std::max({nearest, low - half[i], -half[i] - high});
        }
    } else {
        return Sure::Unsure;
    }
    if (nearest > reach + kSureBand) {
        return Sure::No;
    }
    if (farthest < reach - kSureBand) {
        return Sure::Yes;
    }
    return Sure::Unsure;
}

Sure simpleOverlaps(const btConvexShape& a, const btTransform& at, const btConvexShape& b, const btTransform& bt) {
    const btScalar reach = a.getMargin() + b.getMargin();
    btVector3 from, to;
    if (coreSegment(a, at, from, to)) {
        return segmentOverlaps(from, to, b, bt, reach);
    }
    if (coreSegment(b, bt, from, to)) {
        return segmentOverlaps(from, to, a, at, reach);
    }
    return Sure::Unsure;
}

// Overlap of two placed shapes, touching included; `partA`/`partB` get the child
// of a compound that overlaps (0 for a plain shape). Only whether they overlap is
// wanted, so the distance of the cores (GJK) is enough: no penetration depth.
bool shapesOverlap(const btCollisionShape* a, const btTransform& at, const btCollisionShape* b,
                   const btTransform& bt, int& partA, int& partB) {
    if (a->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(a);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            int ignored = 0;
            if (shapesOverlap(compound->getChildShape(i), at * compound->getChildTransform(i), b, bt, ignored, partB)) {
                partA = i;
                return true;
            }
        }
        return false;
    }
    if (b->isCompound()) {
        return shapesOverlap(b, bt, a, at, partB, partA);
    }
    partA = 0;
    partB = 0;
    const bool planeA = a->getShapeType() == STATIC_PLANE_PROXYTYPE;
    const bool planeB = b->getShapeType() == STATIC_PLANE_PROXYTYPE;
    if (planeA && planeB) {
        return false;
    }
    if (planeA && b->isConvex()) {
        return planeOverlaps(*static_cast<const btStaticPlaneShape*>(a), at, *static_cast<const btConvexShape*>(b), bt);
    }
    if (planeB && a->isConvex()) {
        return planeOverlaps(*static_cast<const btStaticPlaneShape*>(b), bt, *static_cast<const btConvexShape*>(a), at);
    }
    if (!a->isConvex() || !b->isConvex()) {
        return false;
    }
    const auto* convexA = static_cast<const btConvexShape*>(a);
    const auto* convexB = static_cast<const btConvexShape*>(b);
    // The ball and the figures against zones, fielders' volumes and markers: most
    // tests, and cheap to answer directly.
    if (const Sure sure = simpleOverlaps(*convexA, at, *convexB, bt); sure != Sure::Unsure) {
        return sure == Sure::Yes;
    }
    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Distance(convexA, at, convexB, bt, bt.getOrigin() - at.getOrigin(), result)) {
        return result.distance <= convexA->getMargin() + convexB->getMargin();
    }
    return true;  // the cores meet (or touch too closely for GJK to tell)
}

// What a fast body's path over one step may come near.
enum class Reach { Nothing, VolumeOrPlane, Solid };

// Looks through the broadphase for what lies within a box around a path.
class ReachQuery : public btBroadphaseAabbCallback {
public:
    ReachQuery(const btCollisionObject& mover, const btVector3& low, const btVector3& high, bool dynamicOnly)
        : mover_(mover), low_(low), high_(high), dynamicOnly_(dynamicOnly) {}
    Reach reach = Reach::Nothing;

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &mover_ || other->getUserIndex2() == mover_.getUserIndex2()) {
            return true;
        }
        if (dynamicOnly_) {
            if (!other->isStaticOrKinematicObject() && !isTriggerObject(other)) {
                reach = Reach::Solid;
                return false;
            }
            return true;
        }
        if (isTriggerObject(other)) {
            reach = std::max(reach, Reach::VolumeOrPlane);
            return true;
        }
        const btCollisionShape* shape = other->getCollisionShape();
        if (shape->getShapeType() == STATIC_PLANE_PROXYTYPE) {
            const auto* plane = static_cast<const btStaticPlaneShape*>(shape);
            const btVector3 normal = other->getWorldTransform().getBasis() * plane->getPlaneNormal();
            const btVector3 origin = other->getWorldTransform() * (plane->getPlaneNormal() * plane->getPlaneConstant());
            // The box's corner deepest below the plane.
            const btVector3 deepest(normal.x() > 0 ? low_.x() : high_.x(), normal.y() > 0 ? low_.y() : high_.y(),
                                    normal.z() > 0 ? low_.z() : high_.z());
            if (normal.dot(deepest - origin) <= 0) {
                reach = std::max(reach, Reach::VolumeOrPlane);
            }
            return true;
        }
        reach = Reach::Solid;
        return false;
    }

private:
    const btCollisionObject& mover_;
    btVector3 low_, high_;
    bool dynamicOnly_;
};

// Told of every trigger pair found overlapping in an internal step.
class TriggerSink {
public:
    virtual ~TriggerSink() = default;
    virtual void triggerOverlap(const btCollisionObject* a, int partA, const btCollisionObject* b, int partB) = 0;
};

// Solid pairs follow Bullet's own rules. Trigger pairs never reach Bullet's
// contact generation, which works out penetration depths nobody reads: they are
// tested for overlap alone, at the same moment of the internal step.
//
// A trigger pair needs a body on one side (as a moving figure or the ball has),
// and a behaviour on one side to hear of it. A pair where neither side moves fast
// is looked at once per step, on its last internal step, instead of on every one:
// nothing slow can cross a volume within one step unseen, and figures stand
// inside volumes all the time.
class GameDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool lastSubstep = true;
    TriggerSink* sink = nullptr;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Two resting objects (a sleeping stump on the ground) need nothing, as Bullet's own test says.
        if (isTriggerObject(a) || isTriggerObject(b) || (!a->isActive() && !b->isActive())) {
            return false;
        }
        return btCollisionDispatcher::needsCollision(a, b);
    }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        if (!sink) {
            return;
        }
        const btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const btBroadphasePair& pair = pairs[i];
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (!wantsTriggerTest(a, b) ||
                !TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                                      pair.m_pProxy1->m_aabbMax)) {
                continue;
            }
            // Most volumes and the figures in them stand still: a pair placed as at its
            // last test has the same answer.
            Remembered& remembered = remembered_[{a, b}];
            if (!remembered.still(*a, *b)) {
                remembered.overlaps = shapesOverlap(a->getCollisionShape(), a->getWorldTransform(),
                                                    b->getCollisionShape(), b->getWorldTransform(), remembered.partA,
                                                    remembered.partB);
                remembered.keep(*a, *b);
            }
            if (remembered.overlaps) {
                sink->triggerOverlap(a, remembered.partA, b, remembered.partB);
            }
        }
    }

    // Objects came or went (and their addresses may be taken again): test afresh.
    void forgetTests() { remembered_.clear(); }

private:
    struct Remembered {
        const btCollisionShape* shapeA = nullptr;
        const btCollisionShape* shapeB = nullptr;
        btTransform placeA, placeB;
        bool overlaps = false;
        int partA = 0, partB = 0;
        bool still(const btCollisionObject& a, const btCollisionObject& b) const {
            return shapeA == a.getCollisionShape() && shapeB == b.getCollisionShape() &&
                   samePlace(placeA, a.getWorldTransform()) && samePlace(placeB, b.getWorldTransform());
        }
        void keep(const btCollisionObject& a, const btCollisionObject& b) {
            shapeA = a.getCollisionShape();
            shapeB = b.getCollisionShape();
            placeA = a.getWorldTransform();
            placeB = b.getWorldTransform();
        }
        static bool samePlace(const btTransform& x, const btTransform& y) {
            return x.getOrigin() == y.getOrigin() && x.getBasis()[0] == y.getBasis()[0] &&
                   x.getBasis()[1] == y.getBasis()[1] && x.getBasis()[2] == y.getBasis()[2];
        }
    };
    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& pair) const {
            return std::hash<const void*>()(pair.first) * 31u ^ std::hash<const void*>()(pair.second);
        }
    };
    std::unordered_map<std::pair<const void*, const void*>, Remembered, PairHash> remembered_;

    bool wantsTriggerTest(const btCollisionObject* a, const btCollisionObject* b) const {
        if (!isTriggerObject(a) && !isTriggerObject(b)) {
            return false;
        }
        if (!hasBody(a) && !hasBody(b)) {
            return false;
        }
        if (a->getUserIndex2() == b->getUserIndex2()) {
            return false;
        }
        const int marks = a->getUserIndex3() | b->getUserIndex3();
        if (!(marks & kMarkListened)) {
            return false;
        }
        return lastSubstep || (marks & kMarkFast);
    }
};

// Bullet's solver, except for a batch with nothing to solve (a ball in flight
// with only the ground's empty contact record, every resting body asleep): then
// all it does is give each body the velocity its forces make over the step, and
// hand back the figures' velocities. That is done here directly, with the same
// sums in the same order as the solver's own setup and write-back.
class GameSolver : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override {
        bool touching = numConstraints > 0;
        for (int i = 0; i < numManifolds && !touching; ++i) {
            touching = manifolds[i]->getNumContacts() > 0;
        }
        if (touching) {
            return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                                   constraints, numConstraints, info, debugDrawer,
                                                                   dispatcher);
        }
        for (int i = 0; i < numBodies; ++i) {
            bodies[i]->setCompanionId(-1);
        }
        moving_.clear();
        for (int i = 0; i < numBodies; ++i) {
            take(*bodies[i], info);
        }
        for (int i = 0; i < numManifolds; ++i) {
            take(*const_cast<btCollisionObject*>(manifolds[i]->getBody0()), info);
            take(*const_cast<btCollisionObject*>(manifolds[i]->getBody1()), info);
        }
        for (Moving& moving : moving_) {
            // The solver adds its (here empty) corrections before the forces.
            moving.linear += btVector3(0, 0, 0);
            moving.angular += btVector3(0, 0, 0);
            moving.body->setLinearVelocity(moving.linear + moving.force);
            moving.body->setAngularVelocity(moving.angular + moving.torque);
            if (info.m_splitImpulse) {
                moving.body->setWorldTransform(moving.placement);
            }
            moving.body->setCompanionId(-1);
        }
        return 0.f;
    }

private:
    struct Moving {
        btRigidBody* body;
        btTransform placement;
        btVector3 linear, angular, force, torque;
    };
    std::vector<Moving> moving_;

    // What the solver's setup makes of a body, once per body: bodies without mass
    // that are not figures stand for its fixed body, which is never written back.
    void take(btCollisionObject& object, const btContactSolverInfo& info) {
        btRigidBody* body = btRigidBody::upcast(&object);
        if (object.getCompanionId() >= 0 || !body || !(body->getInvMass() || body->isKinematicObject())) {
            return;
        }
        const btScalar step = info.m_timeStep;
        Moving moving{body, body->getWorldTransform(), body->getLinearVelocity(), body->getAngularVelocity(),
                      body->getTotalForce() * body->getInvMass() * step,
                      body->getTotalTorque() * body->getInvInertiaTensorWorld() * step};
        if (body->getInvMass()) {
            if (body->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT) {
                moving.torque -= body->computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) *
                                 body->getInvInertiaTensorWorld() * step;
            }
            if (body->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD) {
                moving.torque += body->computeGyroscopicImpulseImplicit_World(step);
            }
            if (body->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) {
                moving.torque += body->computeGyroscopicImpulseImplicit_Body(step);
            }
        }
        object.setCompanionId(static_cast<int>(moving_.size()));
        moving_.push_back(moving);
    }
};

// Bullet's world with its per-internal-step passes cut down to what can change.
//
// Colliders without a body (the ground, the stands, boards, every volume) are
// static: Bullet's passes over all collision objects (islands, activation
// states, bounds, kinematic state) do nothing for them but still visit each one,
// every internal step. They stay in the broadphase, where pairs are found, but
// the object array the passes walk holds only the bodies. The bodies keep the
// order they would have among all objects, so islands are numbered and solved
// exactly as before.
class GameWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    ~GameWorld() override {
        // Bullet's own teardown walks every object still in the world.
        m_collisionObjects.resize(0);
        for (btCollisionObject* object : everything_) {
            object->setWorldArrayIndex(m_collisionObjects.size());
            m_collisionObjects.push_back(object);
        }
    }

    void addCollisionObject(btCollisionObject* object, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
        everything_.push_back(object);
        rebuildPassList();
    }

    void removeCollisionObject(btCollisionObject* object) override {
        btDiscreteDynamicsWorld::removeCollisionObject(object);  // a body goes through removeRigidBody
        forget(object);
    }

    void removeRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::removeRigidBody(body);
        forget(body);
    }

    // No body here has a motion state (placements are read back by the step), so
    // Bullet's pass handing them interpolated placements has nothing to do.
    void synchronizeMotionStates() override {}

protected:
    // A sleeping body has no velocity (Bullet zeroes it as the body falls asleep,
    // and anything that gives it one wakes it): damping leaves it as it is, and
    // its predicted placement is read by nothing before it is worked out again
    // on the internal step after it wakes.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isStaticOrKinematicObject() && body->isActive()) {
                body->applyDamping(timeStep);
                body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
            }
        }
    }

    // Without continuous collision detection the predicted contacts are never
    // made; only the hit fractions are reset, as Bullet's pass does.
    void createPredictiveContacts(btScalar timeStep) override {
        if (getDispatchInfo().m_useContinuous) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
        releasePredictiveContacts();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            m_nonStaticRigidBodies[i]->setHitFraction(1.f);
        }
    }

private:
    // Every object, in the order Bullet's own array would hold them (added last,
    // removed by moving the last into the gap).
    std::vector<btCollisionObject*> everything_;

    void forget(btCollisionObject* object) {
        const auto found = std::find(everything_.begin(), everything_.end(), object);
        if (found == everything_.end()) {
            return;
        }
        *found = everything_.back();
        everything_.pop_back();
        rebuildPassList();
    }

    void rebuildPassList() {
        m_collisionObjects.resize(0);
        for (btCollisionObject* object : everything_) {
            if (object->getInternalType() & btCollisionObject::CO_RIGID_BODY) {
                object->setWorldArrayIndex(m_collisionObjects.size());
                m_collisionObjects.push_back(object);
            } else {
                object->setWorldArrayIndex(-1);
            }
        }
    }
};

std::unique_ptr<btCollisionShape> makeShape(const Shape& shape) {
    switch (shape.kind) {
        case Shape::Kind::Box: {
            const btVector3 half = toBullet(glm::max(shape.size * 0.5f, Vec3(1e-4f)));
            auto box = std::make_unique<btBoxShape>(half);
            // Bullet's default margin (0.04) is thicker than a stump or a bat; keep it thin.
            const btScalar smallest = std::min({half.x(), half.y(), half.z()});
            box->setMargin(std::min<btScalar>(0.04f, smallest * 0.1f));
            return box;
        }
        case Shape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, 1e-4f));
        case Shape::Kind::Capsule: {
            const float radius = std::max(shape.radius, 1e-4f);
            const float cylinder = std::max(shape.height - 2.0f * radius, 0.0f);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case Shape::Kind::Plane: {
            const Vec3 normal = glm::length(shape.normal) > 0 ? glm::normalize(shape.normal) : Vec3(0, 1, 0);
            return std::make_unique<btStaticPlaneShape>(toBullet(normal), 0.0f);
        }
    }
    return nullptr;
}

void applyMaterial(btCollisionObject& object, const PhysicsMaterial& material) {
    object.setRestitution(material.restitution);
    object.setFriction(material.friction);
    object.setRollingFriction(material.rollingFriction);
    object.setSpinningFriction(material.rollingFriction);
}

std::pair<std::uint64_t, std::uint64_t> orderedPair(std::uint64_t a, std::uint64_t b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

struct PhysicsWorld::Impl : TriggerSink {
    btDefaultCollisionConfiguration configuration;
    GameDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    GameSolver solver;
    GameWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // In id order (ids only grow, so a new one goes last).
    std::vector<Collider*> colliders;
    // Colliders by id for event dispatch, which asks for both sides of every event:
    // slot `id - firstSlotId`, empty once the collider is gone.
    std::vector<Collider*> slots;
    std::uint64_t firstSlotId = 1;
    std::vector<RigidBody*> bodies;
    std::uint64_t nextId = 1;

    struct Touch {
        Vec3 point{0.0f};
        Vec3 normal{0.0f};
    };
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    // Pairs touching or overlapping at the last step, in order.
    std::vector<Pair> lastTriggers;
    std::vector<Pair> lastContacts;
    // Gathered over the internal steps of a step (overlaps as found, then put in order).
    std::vector<Pair> triggersNow;
    std::vector<std::pair<Pair, Touch>> contactsNow;

    // What code did to the objects since the last step, worked out at its start
    // (kept here so that the lists keep their room from step to step).
    struct KinematicMove {
        RigidBody* body;
        Vec3 fromPosition, toPosition;
        Quat fromRotation, toRotation;
        bool still;  // where it was: nothing to move through the internal steps
    };
    struct FreeMove {
        Collider* collider;
        Vec3 fromPosition, toPosition;
        Quat fromRotation, toRotation;
    };
    std::vector<KinematicMove> kinematicMoves;
    std::vector<FreeMove> freeMoves;
    std::vector<Turn> kinematicTurns, freeTurns;  // one for each move
    std::vector<Collider*> riding;  // free colliders moving with a body
    // Free colliders in the world, in id order, and those riding on a body among
    // them; worked out again after any collider comes, goes or is refreshed, or
    // the hierarchy changes.
    std::vector<Collider*> freeInWorld;
    bool freeInWorldChanged = true;
    std::uint64_t ridingGeneration = 0;
    // Free colliders marked as moving fast in the last step (their mark is put back).
    std::vector<Collider*> markedFast;

    Impl() { dispatcher.sink = this; }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void triggerOverlap(const btCollisionObject* a, int partA, const btCollisionObject* b, int partB) override {
        Collider* first = colliderOf(a, partA);
        Collider* second = colliderOf(b, partB);
        if (first && second && first != second) {
            triggersNow.push_back(orderedPair(first->id(), second->id()));
        }
    }

    Collider* colliderOf(const btCollisionObject* object, int part) const {
        if (object->getUserIndex() != kOwnerBody) {
            return static_cast<Collider*>(object->getUserPointer());
        }
        auto* body = static_cast<RigidBody*>(object->getUserPointer());
        if (!body || body->parts_.empty()) {
            return nullptr;
        }
        if (part < 0 || part >= static_cast<int>(body->parts_.size())) {
            part = 0;
        }
        return body->parts_[static_cast<std::size_t>(part)];
    }

    std::vector<Collider*>::const_iterator findCollider(std::uint64_t id) const {
        return std::lower_bound(colliders.begin(), colliders.end(), id,
                                [](const Collider* collider, std::uint64_t wanted) { return collider->id() < wanted; });
    }

    // Something a resting body may have leant on changed: let every body look again.
    void wakeAll() {
        for (RigidBody* body : bodies) {
            if (body->inWorld_ && !body->kinematic_) {
                body->wake();
            }
        }
    }
};

// ---------------------------------------------------------------------------
// Collider

Collider::Collider(Shape shape, bool isTrigger, Vec3 center)
    : shape_(shape), center_(center), isTrigger_(isTrigger), btShape_(makeShape(shape)) {}

Collider::~Collider() {
    if (id_ != 0) {
        gameObject().runtime().physics().unregisterCollider(*this);
    }
}

void Collider::onAttached() {
    PhysicsWorld& world = runtime().physics();
    id_ = world.registerCollider(*this);
    world.refreshCollider(*this);
}

void Collider::onActivityChanged(bool /*active*/) { runtime().physics().refreshCollider(*this); }

void Collider::setTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        runtime().physics().refreshCollider(*this);
    }
}

void Collider::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        runtime().physics().refreshCollider(*this);
    }
}

void Collider::setMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (btObject_) {
        applyMaterial(*btObject_, material_);
    }
    if (partOf_) {
        partOf_->shapeDirty_ = true;
    }
}

void Collider::lookUpAncestry() const {
    attachedBody_ = gameObject().getComponentInParent<RigidBody>();
    rootSerial_ = rootSerialOf(gameObject());
    ancestryGeneration_ = hierarchyGeneration();
}

bool Collider::wantsWorld() const { return enabled_ && gameObject().activeInHierarchy() && !gameObject().destroyed(); }

bool Collider::containsPoint(Vec3 point) const {
    const Transform& transform = gameObject().transform();
    const Quat rotation = transform.rotation();
    const Vec3 local = glm::inverse(rotation) * (point - transform.position()) - center_;
    switch (shape_.kind) {
        case Shape::Kind::Box: {
            const Vec3 half = shape_.size * 0.5f;
            return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
        }
        case Shape::Kind::Sphere:
            return glm::length(local) <= shape_.radius;
        case Shape::Kind::Capsule: {
            const float halfCylinder = std::max(shape_.height * 0.5f - shape_.radius, 0.0f);
            const Vec3 nearest(0, std::clamp(local.y, -halfCylinder, halfCylinder), 0);
            return glm::length(local - nearest) <= shape_.radius;
        }
        case Shape::Kind::Plane:
            return glm::dot(local, shape_.normal) <= 0;
    }
    return false;
}

// ---------------------------------------------------------------------------
// RigidBody

RigidBody::RigidBody(float mass) : mass_(mass > 0 ? mass : 0.001f) {}

RigidBody::~RigidBody() {
    if (body_) {
        PhysicsWorld& world = gameObject().runtime().physics();
        world.removeBody(*this);
        auto& bodies = world.impl_->bodies;
        bodies.erase(std::remove(bodies.begin(), bodies.end(), this), bodies.end());
    }
    for (Collider* part : parts_) {
        part->partOf_ = nullptr;
    }
}

void RigidBody::onAttached() {
    compound_ = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(kOwnerBody);
    body_->setUserPointer(this);
    body_->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    body_->setActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    PhysicsWorld& world = runtime().physics();
    world.impl_->bodies.push_back(this);
    // Solid colliders already on the object become this body's shape.
    for (Collider* collider : gameObject().getComponents<Collider>()) {
        world.refreshCollider(*collider);
    }
    shapeDirty_ = true;
    world.refreshBody(*this);
}

void RigidBody::onActivityChanged(bool /*active*/) { runtime().physics().refreshBody(*this); }

bool RigidBody::wantsWorld() const { return gameObject().activeInHierarchy() && !gameObject().destroyed(); }

void RigidBody::wake() {
    if (body_ && !kinematic_) {
        body_->activate(true);
    }
}

void RigidBody::rebuildShape() {
    parts_.erase(std::remove_if(parts_.begin(), parts_.end(), [](Collider* c) { return !c->enabled_; }),
                 parts_.end());
    std::sort(parts_.begin(), parts_.end(), [](Collider* a, Collider* b) { return a->id_ < b->id_; });
    auto* compound = static_cast<btCompoundShape*>(compound_.get());
    while (compound->getNumChildShapes() > 0) {
        compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    }
    btCollisionShape* shape = compound;
    if (parts_.size() == 1 && parts_[0]->center_ == Vec3(0.0f) && parts_[0]->shape_.kind != Shape::Kind::Plane) {
        // One centred shape: use it as it is, so a ball keeps a sphere's inertia.
        shape = parts_[0]->btShape_.get();
    } else {
        for (Collider* part : parts_) {
            btTransform local;
            local.setIdentity();
            local.setOrigin(toBullet(part->center_));
            compound->addChildShape(local, part->btShape_.get());
        }
    }
    body_->setCollisionShape(shape);
    // Bullet keeps one material per body: the first part's.
    if (!parts_.empty()) {
        applyMaterial(*body_, parts_[0]->material_);
    }
    const float mass = kinematic_ ? 0.0f : mass_;
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !parts_.empty()) {
        shape->calculateLocalInertia(mass, inertia);
    } else if (mass > 0) {
        inertia = btVector3(mass, mass, mass) * 0.1f;
    }
    body_->setMassProps(mass, inertia);
    if (freezeRotation_) {
        body_->setAngularFactor(0);
    } else {
        body_->setAngularFactor(1);
    }
    body_->updateInertiaTensor();
    shapeDirty_ = false;
    wake();
}

Vec3 RigidBody::velocity() const { return inWorld_ ? fromBullet(body_->getLinearVelocity()) : storedVelocity_; }

void RigidBody::setVelocity(Vec3 velocity) {
    storedVelocity_ = velocity;
    if (body_ && !kinematic_) {
        if (toBullet(velocity) != body_->getLinearVelocity()) {
            wake();
        }
        body_->setLinearVelocity(toBullet(velocity));
    }
}

Vec3 RigidBody::angularVelocity() const {
    return inWorld_ ? fromBullet(body_->getAngularVelocity()) : storedAngularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 velocity) {
    storedAngularVelocity_ = velocity;
    if (body_ && !kinematic_) {
        if (toBullet(velocity) != body_->getAngularVelocity()) {
            wake();
        }
        body_->setAngularVelocity(toBullet(velocity));
    }
}

void RigidBody::setMass(float mass) {
    mass_ = mass > 0 ? mass : 0.001f;
    shapeDirty_ = true;
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    if (!body_) {
        return;
    }
    PhysicsWorld& world = runtime().physics();
    if (use) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(toBullet(world.gravity()));
        wake();
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) {
        return;
    }
    if (kinematic) {
        storedVelocity_ = velocity();
        storedAngularVelocity_ = angularVelocity();
    }
    kinematic_ = kinematic;
    shapeDirty_ = true;
    runtime().physics().refreshBody(*this);
    if (!kinematic) {
        setVelocity(Vec3(0.0f));
        setAngularVelocity(Vec3(0.0f));
    }
}

void RigidBody::addImpulse(Vec3 impulse) { addVelocityChange(impulse / mass_); }

void RigidBody::addVelocityChange(Vec3 change) {
    if (kinematic_) {
        return;
    }
    setVelocity(velocity() + change);
}

void RigidBody::addForce(Vec3 force) {
    pendingForce_ += force;
    if (force != Vec3(0.0f)) {
        wake();
    }
}

void RigidBody::setDamping(float linear, float angular) {
    linearDamping_ = std::clamp(linear, 0.0f, 1.0f);
    angularDamping_ = std::clamp(angular, 0.0f, 1.0f);
    if (body_) {
        body_->setDamping(linearDamping_, angularDamping_);
    }
}

void RigidBody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->setAngularFactor(freeze ? 0 : 1);
        if (freeze) {
            body_->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
}

void RigidBody::stop() {
    setVelocity(Vec3(0.0f));
    setAngularVelocity(Vec3(0.0f));
    pendingForce_ = Vec3(0.0f);
}

// ---------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(toBullet(gravity_));
    impl_->world.getDispatchInfo().m_useContinuous = false;
    impl_->world.setForceUpdateAllAabbs(false);
    // Split impulses keep penetration recovery from adding bounce energy.
    impl_->world.getSolverInfo().m_splitImpulse = 1;
    // ...for every depth of penetration, not only shallow ones: a deep one would
    // otherwise be pushed apart by velocity and bounce higher than its restitution.
    // (Bullet uses velocity for penetrations shallower than this threshold.)
    impl_->world.getSolverInfo().m_splitImpulsePenetrationThreshold = 1e6f;
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(toBullet(gravity));
    // Bodies with gravity switched off keep none.
    for (RigidBody* body : impl_->bodies) {
        if (!body->useGravity_) {
            body->body_->setGravity(btVector3(0, 0, 0));
        }
    }
    impl_->wakeAll();
}

std::uint64_t PhysicsWorld::registerCollider(Collider& collider) {
    const std::uint64_t id = impl_->nextId++;
    impl_->colliders.push_back(&collider);
    if (impl_->slots.empty()) {
        impl_->firstSlotId = id;
    }
    impl_->slots.resize(static_cast<std::size_t>(id - impl_->firstSlotId), nullptr);
    impl_->slots.push_back(&collider);
    return id;
}

void PhysicsWorld::unregisterCollider(Collider& collider) {
    impl_->freeInWorldChanged = true;
    if (collider.btObject_ && collider.inWorld_) {
        impl_->world.removeCollisionObject(collider.btObject_.get());
        impl_->dispatcher.forgetTests();
        collider.inWorld_ = false;
    }
    if (RigidBody* body = collider.partOf_) {
        auto& parts = body->parts_;
        parts.erase(std::remove(parts.begin(), parts.end(), &collider), parts.end());
        collider.partOf_ = nullptr;
        // The body may point at this collider's shape: rebuild now, not at the next step.
        removeBody(*body);
        body->rebuildShape();
        refreshBody(*body);
    }
    forgetPairsOf(collider.id_);
    if (auto found = impl_->findCollider(collider.id_);
        found != impl_->colliders.end() && (*found)->id_ == collider.id_) {
        impl_->colliders.erase(found);
    }
    if (collider.id_ >= impl_->firstSlotId && collider.id_ - impl_->firstSlotId < impl_->slots.size()) {
        impl_->slots[static_cast<std::size_t>(collider.id_ - impl_->firstSlotId)] = nullptr;
    }
    // Ids are never taken again: drop the empty slots in front (a scene's colliders
    // go together), so the table keeps to the live span of ids.
    auto& slots = impl_->slots;
    const auto live = std::find_if(slots.begin(), slots.end(), [](const Collider* c) { return c != nullptr; });
    if (live == slots.end()) {
        slots.clear();
    } else if (live - slots.begin() >= 64 && live - slots.begin() >= static_cast<std::ptrdiff_t>(slots.size() / 2)) {
        impl_->firstSlotId += static_cast<std::uint64_t>(live - slots.begin());
        slots.erase(slots.begin(), live);
    }
    collider.id_ = 0;
    if (!collider.isTrigger_) {
        impl_->wakeAll();
    }
}

Collider* PhysicsWorld::colliderById(std::uint64_t id) const {
    const std::uint64_t slot = id - impl_->firstSlotId;
    return id >= impl_->firstSlotId && slot < impl_->slots.size() ? impl_->slots[static_cast<std::size_t>(slot)]
                                                                  : nullptr;
}

void PhysicsWorld::forgetPairsOf(std::uint64_t id) {
    for (auto* pairs : {&impl_->lastTriggers, &impl_->lastContacts}) {
        pairs->erase(std::remove_if(pairs->begin(), pairs->end(),
                                    [id](const Impl::Pair& pair) { return pair.first == id || pair.second == id; }),
                     pairs->end());
    }
}

void PhysicsWorld::refreshCollider(Collider& collider) {
    impl_->freeInWorldChanged = true;
    GameObject& object = collider.gameObject();
    RigidBody* ownBody = object.getComponent<RigidBody>();
    const bool partOfBody = ownBody && ownBody->body_ && !collider.isTrigger_ && collider.shape_.kind != Shape::Kind::Plane;

    if (partOfBody) {
        if (collider.btObject_) {
            if (collider.inWorld_) {
                impl_->world.removeCollisionObject(collider.btObject_.get());
                impl_->dispatcher.forgetTests();
                collider.inWorld_ = false;
            }
            collider.btObject_.reset();
        }
        auto& parts = ownBody->parts_;
        const bool listed = std::find(parts.begin(), parts.end(), &collider) != parts.end();
        if (collider.enabled_ && !listed) {
            parts.push_back(&collider);
            collider.partOf_ = ownBody;
        } else if (!collider.enabled_ && listed) {
            parts.erase(std::remove(parts.begin(), parts.end(), &collider), parts.end());
            collider.partOf_ = nullptr;
        }
        ownBody->shapeDirty_ = true;
        return;
    }

    if (RigidBody* body = collider.partOf_) {
        auto& parts = body->parts_;
        parts.erase(std::remove(parts.begin(), parts.end(), &collider), parts.end());
        collider.partOf_ = nullptr;
        body->shapeDirty_ = true;
    }
    if (!collider.btObject_) {
        collider.btObject_ = std::make_unique<btCollisionObject>();
        collider.btObject_->setCollisionShape(collider.btShape_.get());
        collider.btObject_->setUserIndex(kOwnerCollider);
        collider.btObject_->setUserPointer(&collider);
        // Left asleep: Bullet spends nothing on it until it moves, when the step
        // updates its bounds itself.
        collider.btObject_->forceActivationState(ISLAND_SLEEPING);
        applyMaterial(*collider.btObject_, collider.material_);
    }
    btCollisionObject& bt = *collider.btObject_;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger_) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    bt.setCollisionFlags(flags);
    const bool wants = collider.wantsWorld();
    if (wants) {
        const Transform& transform = object.transform();
        collider.seenPlacementGeneration_ = 0;  // look again at the next step
        collider.setUpGeneration_ = 0;
        collider.syncedPosition_ = transform.position();
        collider.syncedRotation_ = transform.rotation();
        btTransform world;
        world.setRotation(toBullet(collider.syncedRotation_));
        world.setOrigin(toBullet(collider.syncedPosition_ + collider.syncedRotation_ * collider.center_));
        bt.setWorldTransform(world);
        bt.setInterpolationWorldTransform(world);
    }
    if (collider.inWorld_) {
        impl_->world.removeCollisionObject(&bt);
        impl_->dispatcher.forgetTests();
        collider.inWorld_ = false;
    }
    if (!collider.isTrigger_) {
        impl_->wakeAll();
    }
    if (wants) {
        collider.addedRiding_ = collider.isTrigger_ && collider.attachedBody() != nullptr;
        const int group = collider.addedRiding_ ? kGroupRidingTrigger : collider.isTrigger_ ? kGroupTrigger : kGroupStatic;
        const int mask = collider.addedRiding_ ? kMaskRidingTrigger : collider.isTrigger_ ? kMaskTrigger : kMaskStatic;
        impl_->world.addCollisionObject(&bt, group, mask);
        impl_->dispatcher.forgetTests();
        collider.inWorld_ = true;
    }
}

void PhysicsWorld::removeBody(RigidBody& body) {
    if (body.inWorld_) {
        body.storedVelocity_ = fromBullet(body.body_->getLinearVelocity());
        body.storedAngularVelocity_ = fromBullet(body.body_->getAngularVelocity());
        impl_->world.removeRigidBody(body.body_.get());
        impl_->dispatcher.forgetTests();
        body.inWorld_ = false;
    }
}

void PhysicsWorld::addBody(RigidBody& body) {
    if (body.inWorld_ || !body.wantsWorld()) {
        return;
    }
    btRigidBody& bt = *body.body_;
    if (body.shapeDirty_) {
        body.rebuildShape();
    }
    const Transform& transform = body.gameObject().transform();
    body.syncedPosition_ = transform.position();
    body.syncedRotation_ = transform.rotation();
    btTransform world;
    world.setRotation(toBullet(body.syncedRotation_));
    world.setOrigin(toBullet(body.syncedPosition_));
    bt.setWorldTransform(world);
    bt.setInterpolationWorldTransform(world);
    bt.setDamping(body.linearDamping_, body.angularDamping_);
    // Figures moved by code never sleep; a body coming into the world starts awake.
    if (body.kinematic_) {
        bt.setCollisionFlags((bt.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
        bt.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        bt.setCollisionFlags(bt.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        bt.forceActivationState(ACTIVE_TAG);
        bt.setDeactivationTime(0);
    }
    const bool solid = !body.parts_.empty();
    int group = body.kinematic_ ? kGroupKinematic : kGroupDynamic;
    int mask = solid ? (body.kinematic_ ? kMaskKinematic : kMaskDynamic) : kMaskNone;
    impl_->world.addRigidBody(&bt, group, mask);
    impl_->dispatcher.forgetTests();
    body.inWorld_ = true;
    // addRigidBody hands every body the world's gravity; take it back where switched off.
    body.setUseGravity(body.useGravity_);
    if (!body.kinematic_) {
        bt.setLinearVelocity(toBullet(body.storedVelocity_));
        bt.setAngularVelocity(toBullet(body.storedAngularVelocity_));
    } else {
        bt.setLinearVelocity(btVector3(0, 0, 0));
        bt.setAngularVelocity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::refreshBody(RigidBody& body) {
    if (!body.body_) {
        return;
    }
    removeBody(body);
    if (body.wantsWorld()) {
        addBody(body);
    }
}

void PhysicsWorld::step(float seconds) {
    Impl& impl = *impl_;
    events_.clear();

    // Bring the world up to what code did to the objects since the last step.
    using KinematicMove = Impl::KinematicMove;
    using FreeMove = Impl::FreeMove;
    std::vector<KinematicMove>& kinematicMoves = impl.kinematicMoves;
    kinematicMoves.clear();
    for (RigidBody* body : impl.bodies) {
        if (body->shapeDirty_ && body->inWorld_) {
            removeBody(*body);
            body->rebuildShape();
            addBody(*body);
        }
        if (!body->inWorld_) {
            continue;
        }
        const Transform& transform = body->gameObject().transform();
        const Vec3 position = transform.position();
        const Quat rotation = transform.rotation();
        if (body->kinematic_) {
            const bool placed = glm::length(position - body->syncedPosition_) > kPlacementDistance;
            const bool still = position == body->syncedPosition_ && rotation == body->syncedRotation_;
            kinematicMoves.push_back({body, placed ? position : body->syncedPosition_, position,
                                      placed ? rotation : body->syncedRotation_, rotation, still});
            // A figure standing still rests like any body (Bullet skips its bounds and
            // motion), with no motion for what touches it; moved, it is awake again.
            btRigidBody& bt = *body->body_;
            if (still && bt.getActivationState() != ISLAND_SLEEPING) {
                bt.forceActivationState(ISLAND_SLEEPING);
                bt.setLinearVelocity(btVector3(0, 0, 0));
                bt.setAngularVelocity(btVector3(0, 0, 0));
            } else if (!still && bt.getActivationState() != DISABLE_DEACTIVATION) {
                bt.forceActivationState(DISABLE_DEACTIVATION);
            }
            continue;
        }
        if (position != body->syncedPosition_ || rotation != body->syncedRotation_) {
            // Placed by code: move there without sweeping through what lies between.
            btTransform world;
            world.setRotation(toBullet(rotation));
            world.setOrigin(toBullet(position));
            body->body_->setWorldTransform(world);
            body->body_->setInterpolationWorldTransform(world);
            body->syncedPosition_ = position;
            body->syncedRotation_ = rotation;
            impl.world.updateSingleAabb(body->body_.get());
            body->wake();
        }
        if (body->pendingForce_ != Vec3(0.0f)) {
            body->body_->applyCentralForce(toBullet(body->pendingForce_));
        }
    }
    // What the dispatcher asks of every pair, worked out once per step.
    for (RigidBody* body : impl.bodies) {
        if (body->inWorld_) {
            body->body_->setUserIndex2(static_cast<int>(rootSerialOf(body->gameObject())));
        }
    }
    std::vector<FreeMove>& freeMoves = impl.freeMoves;
    freeMoves.clear();
    std::vector<Collider*>& riding = impl.riding;
    const std::uint64_t generation = hierarchyGeneration();
    if (impl.freeInWorldChanged) {
        impl.freeInWorld.clear();
        for (Collider* collider : impl.colliders) {
            if (collider->inWorld_ && collider->btObject_) {
                impl.freeInWorld.push_back(collider);
                collider->btObject_->setUserIndex3(collider->listenedMark_);
            }
        }
    } else {
        for (Collider* collider : impl.markedFast) {
            collider->btObject_->setUserIndex3(collider->listenedMark_);
        }
    }
    impl.markedFast.clear();
    const bool ridingChanged = impl.freeInWorldChanged || impl.ridingGeneration != generation;
    impl.freeInWorldChanged = false;
    const auto listened = [](const GameObject& object) { return object.behaviours().empty() ? 0 : kMarkListened; };
    if (ridingChanged) {
        riding.clear();
        impl.ridingGeneration = generation;
    }
    for (Collider* collider : impl.freeInWorld) {
        // What the dispatcher asks of every pair changes only with the hierarchy.
        if (collider->setUpGeneration_ != generation) {
            if (collider->isTrigger_ && (collider->attachedBody() != nullptr) != collider->addedRiding_) {
                refreshCollider(*collider);  // it came to ride on a body, or stopped: other pairs now
            }
            collider->btObject_->setUserIndex(collider->attachedBody() ? kOwnerColliderWithBody : kOwnerCollider);
            collider->btObject_->setUserIndex2(static_cast<int>(collider->rootSerial()));
            collider->listenedMark_ = listened(collider->gameObject());
            collider->btObject_->setUserIndex3(collider->listenedMark_);
            collider->setUpGeneration_ = generation;
        }
        if (ridingChanged && collider->btObject_->getUserIndex() == kOwnerColliderWithBody) {
            riding.push_back(collider);
        }
        const Transform& transform = collider->gameObject().transform();
        // Most colliders (the ground, the stands, volumes) never move: same counts, same place.
        const std::uint64_t changes = transform.placementChanges();
        if (changes == collider->seenPlacementChanges_ && generation == collider->seenPlacementGeneration_) {
            continue;
        }
        collider->seenPlacementChanges_ = changes;
        collider->seenPlacementGeneration_ = generation;
        const Vec3 position = transform.position();
        const Quat rotation = transform.rotation();
        if (position != collider->syncedPosition_ || rotation != collider->syncedRotation_) {
            const bool placed = glm::length(position - collider->syncedPosition_) > kPlacementDistance;
            freeMoves.push_back({collider, placed ? position : collider->syncedPosition_, position,
                                 placed ? rotation : collider->syncedRotation_, rotation});
            if (!collider->isTrigger_) {
                impl.wakeAll();
            }
        }
    }

    // Short enough internal steps that the fastest solid moves less than half a
    // ball's radius plus half a stump in each: it is then always seen touching a
    // thin body before its centre passes the body's middle. Trigger volumes (and
    // bodies that carry only volumes) need only stay within a volume's depth, as
    // the once-a-step look at slow pairs already assumes; when nothing solid moves
    // fast, one internal step does.
    float fastestSolid = 0;
    float fastestVolume = 0;
    float fastestOpen = 0;
    const auto note = [&](Reach reach, float speed) {
        float& fastest = reach == Reach::Solid ? fastestSolid
                         : reach == Reach::VolumeOrPlane ? fastestVolume
                                                         : fastestOpen;
        fastest = std::max(fastest, speed);
    };
    // Others move too within the step: a path is looked along with room for the
    // farthest any other mover goes.
    float longestMove = 0, secondLongestMove = 0;
    const auto noteMove = [&](float travel) {
        if (travel > longestMove) {
            secondLongestMove = longestMove;
            longestMove = travel;
        } else {
            secondLongestMove = std::max(secondLongestMove, travel);
        }
    };
    for (RigidBody* body : impl.bodies) {
        if (body->inWorld_ && !body->kinematic_) {
            noteMove(glm::length(fromBullet(body->body_->getLinearVelocity())) * seconds);
        }
    }
    for (const KinematicMove& move : kinematicMoves) {
        noteMove(glm::length(move.toPosition - move.fromPosition));
    }
    for (const FreeMove& move : freeMoves) {
        noteMove(glm::length(move.toPosition - move.fromPosition));
    }
    // What the box around `object` carried along `travel` may come near.
    const auto reachOf = [&](const btCollisionObject& object, const btVector3& travel, const btVector3& drop,
                             bool dynamicOnly) {
        btVector3 low, high;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
        const float others = travel.length() >= longestMove ? secondLongestMove : longestMove;
        const btVector3 room(kReachAllowance + others, kReachAllowance + others, kReachAllowance + others);
        btVector3 sweptLow = low, sweptHigh = high;
        for (const btVector3& shift : {travel, travel + drop, drop}) {
            sweptLow.setMin(low + shift);
            sweptHigh.setMax(high + shift);
        }
        sweptLow -= room;
        sweptHigh += room;
        ReachQuery query(object, sweptLow, sweptHigh, dynamicOnly);
        impl.broadphase.aabbTest(sweptLow, sweptHigh, query);
        return query.reach;
    };
    for (RigidBody* body : impl.bodies) {
        if (!body->inWorld_ || body->kinematic_) {
            continue;
        }
        const btRigidBody& bt = *body->body_;
        const float speed = bt.getLinearVelocity().length();
        if (body->parts_.empty()) {
            note(Reach::VolumeOrPlane, speed);
        } else if (speed * seconds <= kMaximumTravelPerSubstep) {
            note(Reach::Solid, speed);  // one internal step whatever it meets
        } else {
            // Gravity and a pushing force bend the path by at most this within the step.
            const btVector3 acceleration = bt.getGravity() + toBullet(body->pendingForce_) * bt.getInvMass();
            note(reachOf(bt, bt.getLinearVelocity() * seconds, acceleration * (0.5f * seconds * seconds), false),
                 speed);
        }
    }
    for (const KinematicMove& move : kinematicMoves) {
        const Vec3 travel = move.toPosition - move.fromPosition;
        const float speed = glm::length(travel) / seconds;
        if (move.body->parts_.empty()) {
            note(Reach::VolumeOrPlane, speed);
        } else if (speed * seconds <= kMaximumTravelPerSubstep) {
            note(Reach::Solid, speed);
        } else {
            // A moving figure or bat pushes only bodies: near none, it is just a volume on the move.
            const Reach reach = reachOf(*move.body->body_, toBullet(travel), btVector3(0, 0, 0), true);
            note(reach == Reach::Solid ? Reach::Solid : Reach::VolumeOrPlane, speed);
        }
    }
    for (const FreeMove& move : freeMoves) {
        note(move.collider->isTrigger_ ? Reach::VolumeOrPlane : Reach::Solid,
             glm::length(move.toPosition - move.fromPosition) / seconds);
    }

    // Marks for the trigger tests: fast movers, and objects a behaviour may hear on.
    for (RigidBody* body : impl.bodies) {
        if (!body->inWorld_) {
            continue;
        }
        const bool fast =
            !body->kinematic_ && glm::length(fromBullet(body->body_->getLinearVelocity())) > kFastSpeed;
        body->body_->setUserIndex3((fast ? kMarkFast : 0) | listened(body->gameObject()));
    }
    for (const KinematicMove& move : kinematicMoves) {
        if (glm::length(move.toPosition - move.fromPosition) > kFastSpeed * seconds) {
            move.body->body_->setUserIndex3(move.body->body_->getUserIndex3() | kMarkFast);
        }
    }
    for (const FreeMove& move : freeMoves) {
        if (glm::length(move.toPosition - move.fromPosition) > kFastSpeed * seconds) {
            move.collider->btObject_->setUserIndex3(move.collider->btObject_->getUserIndex3() | kMarkFast);
            impl.markedFast.push_back(move.collider);
        }
    }
    // A free collider riding on a fast body (a ball's own volume) is fast too.
    for (Collider* collider : riding) {
        if (RigidBody* body = collider->attachedBody();
            body && body->inWorld_ && (body->body_->getUserIndex3() & kMarkFast)) {
            collider->btObject_->setUserIndex3(collider->btObject_->getUserIndex3() | kMarkFast);
            impl.markedFast.push_back(collider);
        }
    }

    const int needed = std::max({static_cast<int>(std::ceil(fastestSolid * seconds / kMaximumTravelPerSubstep)),
                                 static_cast<int>(std::ceil(fastestVolume * seconds / kMaximumVolumeTravelPerSubstep)),
                                 static_cast<int>(std::ceil(fastestOpen * seconds / kMaximumOpenTravelPerSubstep))});
    const int substeps = std::clamp(needed, substeps_, kMaximumSubsteps);
    lastSubsteps_ = substeps;
    const btScalar h = seconds / static_cast<btScalar>(substeps);

    auto& contactsNow = impl.contactsNow;
    contactsNow.clear();
    std::vector<Impl::Pair>& triggersNow = impl.triggersNow;
    triggersNow.clear();

    impl.kinematicTurns.clear();
    for (const KinematicMove& move : kinematicMoves) {
        impl.kinematicTurns.emplace_back(move.fromRotation, move.toRotation);
    }
    impl.freeTurns.clear();
    for (const FreeMove& move : freeMoves) {
        impl.freeTurns.emplace_back(move.fromRotation, move.toRotation);
    }
    for (int substep = 1; substep <= substeps; ++substep) {
        const float t = static_cast<float>(substep) / static_cast<float>(substeps);
        // Moved figures and volumes travel through the step instead of jumping,
        // so what they pass over is seen and what they push is pushed.
        for (std::size_t i = 0; i < kinematicMoves.size(); ++i) {
            const KinematicMove& move = kinematicMoves[i];
            if (move.still) {
                continue;  // already there
            }
            btTransform world;
            world.setOrigin(toBullet(glm::mix(move.fromPosition, move.toPosition, t)));
            world.setRotation(toBullet(impl.kinematicTurns[i].at(t)));
            move.body->body_->setWorldTransform(world);
        }
        for (std::size_t i = 0; i < freeMoves.size(); ++i) {
            const FreeMove& move = freeMoves[i];
            const Vec3 position = glm::mix(move.fromPosition, move.toPosition, t);
            const Quat rotation = impl.freeTurns[i].at(t);
            btTransform world;
            world.setOrigin(toBullet(position + rotation * move.collider->center_));
            world.setRotation(toBullet(rotation));
            move.collider->btObject_->setWorldTransform(world);
            impl.world.updateSingleAabb(move.collider->btObject_.get());
        }

        impl.dispatcher.lastSubstep = substep == substeps;
        impl.world.stepSimulation(h, 0, h);

        const int manifolds = impl.dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* manifold = impl.dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() > kTouchDistance) {
                    continue;
                }
                Collider* first = impl.colliderOf(a, point.m_index0);
                Collider* second = impl.colliderOf(b, point.m_index1);
                if (!first || !second || first == second) {
                    break;
                }
                const Impl::Pair pair = orderedPair(first->id_, second->id_);
                // The first touch of a pair in the step is the one told.
                if (std::none_of(contactsNow.begin(), contactsNow.end(),
                                 [&](const auto& contact) { return contact.first == pair; })) {
                    // Bullet's normal points from body 1 to body 0; store it from the
                    // pair's second collider towards its first.
                    Vec3 normal = fromBullet(point.m_normalWorldOnB);
                    if (pair.first != first->id_) {
                        normal = -normal;
                    }
                    contactsNow.emplace_back(pair, Impl::Touch{fromBullet(point.getPositionWorldOnB()), normal});
                }
                break;
            }
        }
    }

    for (const KinematicMove& move : kinematicMoves) {
        move.body->syncedPosition_ = move.toPosition;
        move.body->syncedRotation_ = move.toRotation;
    }
    for (const FreeMove& move : freeMoves) {
        move.collider->syncedPosition_ = move.toPosition;
        move.collider->syncedRotation_ = move.toRotation;
    }
    // Dynamic bodies carry their objects.
    for (RigidBody* body : impl.bodies) {
        body->pendingForce_ = Vec3(0.0f);
        if (!body->inWorld_ || body->kinematic_) {
            continue;
        }
        const btTransform& world = body->body_->getWorldTransform();
        const Vec3 position = fromBullet(world.getOrigin());
        const Quat rotation = glm::normalize(fromBullet(world.getRotation()));
        Transform& transform = body->gameObject().transform();
        transform.setPosition(position);
        transform.setRotation(rotation);
        // Read back what the transform now reports, so rounding is not taken for a move by code.
        body->syncedPosition_ = transform.position();
        body->syncedRotation_ = transform.rotation();
    }

    // Events in the order of their pairs.
    std::sort(contactsNow.begin(), contactsNow.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(triggersNow.begin(), triggersNow.end());
    triggersNow.erase(std::unique(triggersNow.begin(), triggersNow.end()), triggersNow.end());
    const auto in = [](const std::vector<Impl::Pair>& pairs, const Impl::Pair& pair) {
        return std::binary_search(pairs.begin(), pairs.end(), pair);
    };
    for (const auto& [pair, touch] : contactsNow) {
        if (!in(impl.lastContacts, pair)) {
            events_.push_back({PhysicsEvent::Kind::CollisionEnter, pair.first, pair.second, touch.point, touch.normal});
        }
    }
    for (const auto& pair : triggersNow) {
        if (!in(impl.lastTriggers, pair)) {
            events_.push_back({PhysicsEvent::Kind::TriggerEnter, pair.first, pair.second});
        }
    }
    for (const auto& pair : triggersNow) {
        if (in(impl.lastTriggers, pair)) {
            events_.push_back({PhysicsEvent::Kind::TriggerStay, pair.first, pair.second});
        }
    }
    for (const auto& pair : impl.lastTriggers) {
        if (!in(triggersNow, pair)) {
            events_.push_back({PhysicsEvent::Kind::TriggerExit, pair.first, pair.second});
        }
    }
    std::swap(impl.lastTriggers, triggersNow);
    impl.lastContacts.clear();
    for (const auto& entry : contactsNow) {
        impl.lastContacts.push_back(entry.first);
    }
}

}  // namespace platform
