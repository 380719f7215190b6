#include "platform/physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "platform/runtime.h"

namespace platform {

namespace {

// Collision groups: who may touch whom in the broadphase. Pairs between a
// trigger and something without a body are dropped later, in the dispatcher.
constexpr int kGroupDynamic = 1;
constexpr int kGroupStatic = 2;
constexpr int kGroupKinematic = 4;
constexpr int kGroupTrigger = 8;
constexpr int kMaskDynamic = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger;
constexpr int kMaskStatic = kGroupDynamic | kGroupTrigger;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger;
constexpr int kMaskTrigger = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger;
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

// Faster than this (units per second) counts as fast for trigger sampling: below
// it a body moves at most 0.1 units a step, less than any volume or body is deep.
constexpr float kFastSpeed = 5.0f;
constexpr int kMaximumSubsteps = 80;

btVector3 toBullet(Vec3 v) { return btVector3(v.x, v.y, v.z); }
Vec3 fromBullet(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
btQuaternion toBullet(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat fromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

bool isTriggerObject(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool hasBody(const btCollisionObject* object) {
    return object->getUserIndex() == kOwnerBody || object->getUserIndex() == kOwnerColliderWithBody;
}

int rootSerial(const GameObject& object) {
    const GameObject* root = &object;
    while (root->transform().parent()) {
        root = root->transform().parent();
    }
    return static_cast<int>(root->serial());
}

// Trigger pairs need a body on one side (as a moving figure or the ball has);
// solid pairs follow Bullet's own rules.
//
// A trigger pair where neither side moves fast is looked at once per step, on
// its last internal step, instead of on every one: nothing slow can cross a
// volume within one step unseen, and it saves most of the narrow phase (figures
// stand inside volumes all the time). The third user index marks a fast object.
class GameDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool lastSubstep = true;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (isTriggerObject(a) || isTriggerObject(b)) {
            if (!hasBody(a) && !hasBody(b)) {
                return false;
            }
            if (a->getUserIndex2() == b->getUserIndex2()) {
                return false;
            }
            return lastSubstep || a->getUserIndex3() != 0 || b->getUserIndex3() != 0;
        }
        return btCollisionDispatcher::needsCollision(a, b);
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

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    GameDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::map<std::uint64_t, Collider*> colliders;
    std::vector<RigidBody*> bodies;
    std::uint64_t nextId = 1;

    struct Touch {
        Vec3 point{0.0f};
        Vec3 normal{0.0f};
    };
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    std::set<Pair> lastTriggers;
    std::set<Pair> lastContacts;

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

RigidBody* Collider::attachedBody() const { return gameObject().getComponentInParent<RigidBody>(); }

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
    body_->setActivationState(DISABLE_DEACTIVATION);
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
}

Vec3 RigidBody::velocity() const { return inWorld_ ? fromBullet(body_->getLinearVelocity()) : storedVelocity_; }

void RigidBody::setVelocity(Vec3 velocity) {
    storedVelocity_ = velocity;
    if (body_ && !kinematic_) {
        body_->setLinearVelocity(toBullet(velocity));
    }
}

Vec3 RigidBody::angularVelocity() const {
    return inWorld_ ? fromBullet(body_->getAngularVelocity()) : storedAngularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 velocity) {
    storedAngularVelocity_ = velocity;
    if (body_ && !kinematic_) {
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

void RigidBody::addForce(Vec3 force) { pendingForce_ += force; }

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
}

std::uint64_t PhysicsWorld::registerCollider(Collider& collider) {
    const std::uint64_t id = impl_->nextId++;
    impl_->colliders.emplace(id, &collider);
    return id;
}

void PhysicsWorld::unregisterCollider(Collider& collider) {
    if (collider.btObject_ && collider.inWorld_) {
        impl_->world.removeCollisionObject(collider.btObject_.get());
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
    impl_->colliders.erase(collider.id_);
    collider.id_ = 0;
}

Collider* PhysicsWorld::colliderById(std::uint64_t id) const {
    auto found = impl_->colliders.find(id);
    return found == impl_->colliders.end() ? nullptr : found->second;
}

void PhysicsWorld::forgetPairsOf(std::uint64_t id) {
    for (auto* pairs : {&impl_->lastTriggers, &impl_->lastContacts}) {
        for (auto it = pairs->begin(); it != pairs->end();) {
            it = (it->first == id || it->second == id) ? pairs->erase(it) : std::next(it);
        }
    }
}

void PhysicsWorld::refreshCollider(Collider& collider) {
    GameObject& object = collider.gameObject();
    RigidBody* ownBody = object.getComponent<RigidBody>();
    const bool partOfBody = ownBody && ownBody->body_ && !collider.isTrigger_ && collider.shape_.kind != Shape::Kind::Plane;

    if (partOfBody) {
        if (collider.btObject_) {
            if (collider.inWorld_) {
                impl_->world.removeCollisionObject(collider.btObject_.get());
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
        collider.inWorld_ = false;
    }
    if (wants) {
        const int group = collider.isTrigger_ ? kGroupTrigger : kGroupStatic;
        const int mask = collider.isTrigger_ ? kMaskTrigger : kMaskStatic;
        impl_->world.addCollisionObject(&bt, group, mask);
        collider.inWorld_ = true;
    }
}

void PhysicsWorld::removeBody(RigidBody& body) {
    if (body.inWorld_) {
        body.storedVelocity_ = fromBullet(body.body_->getLinearVelocity());
        body.storedAngularVelocity_ = fromBullet(body.body_->getAngularVelocity());
        impl_->world.removeRigidBody(body.body_.get());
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
    if (body.kinematic_) {
        bt.setCollisionFlags((bt.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        bt.setCollisionFlags(bt.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    const bool solid = !body.parts_.empty();
    int group = body.kinematic_ ? kGroupKinematic : kGroupDynamic;
    int mask = solid ? (body.kinematic_ ? kMaskKinematic : kMaskDynamic) : kMaskNone;
    impl_->world.addRigidBody(&bt, group, mask);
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
    struct KinematicMove {
        RigidBody* body;
        Vec3 fromPosition, toPosition;
        Quat fromRotation, toRotation;
    };
    std::vector<KinematicMove> kinematicMoves;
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
            kinematicMoves.push_back({body, placed ? position : body->syncedPosition_, position,
                                      placed ? rotation : body->syncedRotation_, rotation});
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
        }
        if (body->pendingForce_ != Vec3(0.0f)) {
            body->body_->applyCentralForce(toBullet(body->pendingForce_));
        }
    }
    // What the dispatcher asks of every pair, worked out once per step.
    for (RigidBody* body : impl.bodies) {
        if (body->inWorld_) {
            body->body_->setUserIndex2(rootSerial(body->gameObject()));
        }
    }
    for (auto& [id, collider] : impl.colliders) {
        if (collider->inWorld_ && collider->btObject_) {
            collider->btObject_->setUserIndex(collider->attachedBody() ? kOwnerColliderWithBody : kOwnerCollider);
            collider->btObject_->setUserIndex2(rootSerial(collider->gameObject()));
        }
    }

    struct FreeMove {
        Collider* collider;
        Vec3 fromPosition, toPosition;
        Quat fromRotation, toRotation;
    };
    std::vector<FreeMove> freeMoves;
    for (auto& [id, collider] : impl.colliders) {
        if (!collider->inWorld_ || !collider->btObject_) {
            continue;
        }
        const Transform& transform = collider->gameObject().transform();
        const Vec3 position = transform.position();
        const Quat rotation = transform.rotation();
        if (position != collider->syncedPosition_ || rotation != collider->syncedRotation_) {
            const bool placed = glm::length(position - collider->syncedPosition_) > kPlacementDistance;
            freeMoves.push_back({collider, placed ? position : collider->syncedPosition_, position,
                                 placed ? rotation : collider->syncedRotation_, rotation});
        }
    }

    // Short enough internal steps that the fastest body moves less than half a
    // ball's radius plus half a stump in each: it is then always seen touching a
    // thin body before its centre passes the body's middle.
    float fastest = 0;
    for (RigidBody* body : impl.bodies) {
        if (body->inWorld_ && !body->kinematic_) {
            fastest = std::max(fastest, glm::length(fromBullet(body->body_->getLinearVelocity())));
        }
    }
    for (const KinematicMove& move : kinematicMoves) {
        fastest = std::max(fastest, glm::length(move.toPosition - move.fromPosition) / seconds);
    }
    for (const FreeMove& move : freeMoves) {
        fastest = std::max(fastest, glm::length(move.toPosition - move.fromPosition) / seconds);
    }
    for (RigidBody* body : impl.bodies) {
        if (body->inWorld_ && !body->kinematic_) {
            const bool fast = glm::length(fromBullet(body->body_->getLinearVelocity())) > kFastSpeed;
            body->body_->setUserIndex3(fast ? 1 : 0);
        } else if (body->inWorld_) {
            body->body_->setUserIndex3(0);
        }
    }
    for (const KinematicMove& move : kinematicMoves) {
        const bool fast = glm::length(move.toPosition - move.fromPosition) > kFastSpeed * seconds;
        move.body->body_->setUserIndex3(fast ? 1 : 0);
    }
    for (auto& [id, collider] : impl.colliders) {
        if (collider->inWorld_ && collider->btObject_) {
            collider->btObject_->setUserIndex3(0);
        }
    }
    for (const FreeMove& move : freeMoves) {
        const bool fast = glm::length(move.toPosition - move.fromPosition) > kFastSpeed * seconds;
        move.collider->btObject_->setUserIndex3(fast ? 1 : 0);
    }
    // A free collider riding on a fast body (a ball's own volume) is fast too.
    for (auto& [id, collider] : impl.colliders) {
        if (collider->inWorld_ && collider->btObject_ && collider->btObject_->getUserIndex() == kOwnerColliderWithBody) {
            if (RigidBody* body = collider->attachedBody(); body && body->inWorld_ && body->body_->getUserIndex3()) {
                collider->btObject_->setUserIndex3(1);
            }
        }
    }

    const int needed = static_cast<int>(std::ceil(fastest * seconds / kMaximumTravelPerSubstep));
    const int substeps = std::clamp(needed, substeps_, kMaximumSubsteps);
    lastSubsteps_ = substeps;
    const btScalar h = seconds / static_cast<btScalar>(substeps);

    std::map<Impl::Pair, Impl::Touch> contactsNow;
    std::set<Impl::Pair> triggersNow;

    for (int substep = 1; substep <= substeps; ++substep) {
        const float t = static_cast<float>(substep) / static_cast<float>(substeps);
        // Moved figures and volumes travel through the step instead of jumping,
        // so what they pass over is seen and what they push is pushed.
        for (const KinematicMove& move : kinematicMoves) {
            btTransform world;
            world.setOrigin(toBullet(glm::mix(move.fromPosition, move.toPosition, t)));
            world.setRotation(toBullet(glm::slerp(move.fromRotation, move.toRotation, t)));
            move.body->body_->setWorldTransform(world);
        }
        for (const FreeMove& move : freeMoves) {
            const Vec3 position = glm::mix(move.fromPosition, move.toPosition, t);
            const Quat rotation = glm::slerp(move.fromRotation, move.toRotation, t);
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
            const bool trigger = isTriggerObject(a) || isTriggerObject(b);
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() > (trigger ? 0.0f : kTouchDistance)) {
                    continue;
                }
                Collider* first = impl.colliderOf(a, point.m_index0);
                Collider* second = impl.colliderOf(b, point.m_index1);
                if (!first || !second || first == second) {
                    break;
                }
                const Impl::Pair pair = orderedPair(first->id_, second->id_);
                if (trigger) {
                    triggersNow.insert(pair);
                } else if (!contactsNow.count(pair)) {
                    // Bullet's normal points from body 1 to body 0; store it from the
                    // pair's second collider towards its first.
                    Vec3 normal = fromBullet(point.m_normalWorldOnB);
                    if (pair.first != first->id_) {
                        normal = -normal;
                    }
                    contactsNow.emplace(pair, Impl::Touch{fromBullet(point.getPositionWorldOnB()), normal});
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

    for (const auto& [pair, touch] : contactsNow) {
        if (!impl.lastContacts.count(pair)) {
            events_.push_back({PhysicsEvent::Kind::CollisionEnter, pair.first, pair.second, touch.point, touch.normal});
        }
    }
    for (const auto& pair : triggersNow) {
        if (!impl.lastTriggers.count(pair)) {
            events_.push_back({PhysicsEvent::Kind::TriggerEnter, pair.first, pair.second});
        }
    }
    for (const auto& pair : triggersNow) {
        if (impl.lastTriggers.count(pair)) {
            events_.push_back({PhysicsEvent::Kind::TriggerStay, pair.first, pair.second});
        }
    }
    for (const auto& pair : impl.lastTriggers) {
        if (!triggersNow.count(pair)) {
            events_.push_back({PhysicsEvent::Kind::TriggerExit, pair.first, pair.second});
        }
    }
    impl.lastTriggers = std::move(triggersNow);
    impl.lastContacts.clear();
    for (const auto& entry : contactsNow) {
        impl.lastContacts.insert(entry.first);
    }
}

}  // namespace platform
