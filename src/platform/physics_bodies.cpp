// Colliders and rigid bodies: their shapes and materials, and how each goes into
// and out of the world as it is switched on and off.
#include "platform/physics_world.h"
#include "platform/runtime.h"

namespace platform {

using namespace physics_detail;

namespace physics_detail {

// Builds the Bullet shapes for colliders and keeps rigid bodies in step with the colliders that
// form them. A collider makes its shape at construction, takes an id from the physics world when
// attached, and asks that world to refresh it when its activity, trigger or enabled state changes.
// A body starts with an empty compound; rebuildShape later fills in shape, material, mass and
// inertia from parts_. Changes that affect these set shapeDirty_, which rebuildShape clears.
// Velocities are kept both in the body and in stored fields, so they can be read while the body is
// out of the world.
std::unique_ptr<btCollisionShape> makeShape(const Shape& shape) {
    switch (shape.kind) {
        case Shape::Kind::Box: {
            const btVector3 half = toBullet(glm::max(shape.size * 0.5f, Vec3(1e-4f)));
            auto box = std::make_unique<btBoxShape>(half);
            // Bullet's default margin (0.04) is thicker than a stump or a bat; keep it thin.
            const btScalar smallest = std::min({half.x(), half.y(), half.z()});
            // A tenth of the smallest half extent, at most 0.04: a box 0.05 thick has a half
            // extent of 0.025 and gets 0.0025, while half extents of 0.4 and up get 0.04.
            box->setMargin(std::min<btScalar>(0.04f, smallest * 0.1f));
            return box;
        }
        case Shape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, 1e-4f));
        case Shape::Kind::Capsule: {
            const float radius = std::max(shape.radius, 1e-4f);
            // Bullet's capsule height leaves out the caps: radius 0.5 and height 2 give a cylinder
            // of 1. A height below two radii gives 0, which is a sphere.
            const float cylinder = std::max(shape.height - 2.0f * radius, 0.0f);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case Shape::Kind::Plane: {
            // A zero normal cannot be normalized without yielding NaN, so it falls back to
            // straight up.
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

}  // namespace physics_detail

// ---------------------------------------------------------------------------
// Collider

Collider::Collider(Shape shape, bool isTrigger, Vec3 center)
    : shape_(shape), center_(center), isTrigger_(isTrigger), btShape_(makeShape(shape)) {}

Collider::~Collider() {
    // The id stays 0 until onAttached registers the collider, so one that was never attached has
    // nothing to unregister.
    if (id_ != 0) {
        gameObject().runtime().physics().unregisterCollider(*this);
    }
}

void Collider::onAttached() {
    PhysicsWorld& world = runtime().physics();
    id_ = world.registerCollider(*this);
    world.refreshCollider(*this);
}

void Collider::onActivityChanged(bool /*active*/) {
    runtime().physics().refreshCollider(*this);
}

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
    // A part has its material applied through the body, so the body is marked for rebuildShape,
    // where only the part with the lowest id decides.
    if (partOf_) {
        partOf_->shapeDirty_ = true;
    }
}

// Both answers are stored under one generation number, so refreshAncestry repeats this walk only
// after the hierarchy has changed.
void Collider::lookUpAncestry() const {
    attachedBody_ = gameObject().getComponentInParent<RigidBody>();
    rootSerial_ = rootSerialOf(gameObject());
    ancestryGeneration_ = hierarchyGeneration();
}

bool Collider::wantsWorld() const {
    return enabled_ && gameObject().activeInHierarchy() && !gameObject().destroyed();
}

// Worked out from the transform and shape_ alone, without asking Bullet, so a disabled collider
// still answers.
bool Collider::containsPoint(Vec3 point) const {
    const Transform& transform = gameObject().transform();
    const Quat rotation = transform.rotation();
    // Undoes position, then rotation, then the centre, which turns with the object. With the
    // object at (5,0,0) turned 90 degrees about y and centre (1,0,0), the world point (5,0,-1)
    // becomes (1,0,0) and then zero, the middle of the shape.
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
            // Closest point on the capsule's axis. With radius 0.5 and height 2 the axis runs from
            // -0.5 to 0.5, so a point at y 0.9 is 0.4 away and inside, and one at 1.1 is 0.6 away
            // and outside.
            const Vec3 nearest(0, std::clamp(local.y, -halfCylinder, halfCylinder), 0);
            return glm::length(local - nearest) <= shape_.radius;
        }
        case Shape::Kind::Plane:
            // Everything behind the plane counts as inside. Only the sign matters, so the normal
            // need not have unit length.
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
    // The colliders can outlive the body, and setMaterial writes through partOf_, so the pointer
    // must not be left dangling.
    for (Collider* part : parts_) {
        part->partOf_ = nullptr;
    }
}

void RigidBody::onAttached() {
    compound_ = std::make_unique<btCompoundShape>();
    // There is no motion state, so placement has to be copied between object and body explicitly.
    // Inertia is left at zero here until rebuildShape sets it.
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

void RigidBody::onActivityChanged(bool /*active*/) {
    runtime().physics().refreshBody(*this);
}

bool RigidBody::wantsWorld() const {
    return gameObject().activeInHierarchy() && !gameObject().destroyed();
}

void RigidBody::wake() {
    if (body_ && !kinematic_) {
        // Passing true forces the active state whatever the Bullet body's flags, so kinematic
        // bodies have to be excluded by the test above.
        body_->activate(true);
    }
}

void RigidBody::rebuildShape() {
    parts_.erase(std::remove_if(parts_.begin(), parts_.end(), [](Collider* c) { return !c->enabled_; }),
                 parts_.end());
    // Ordering by id makes the shape order, and the part whose material wins, independent of the
    // order in which colliders joined.
    std::sort(parts_.begin(), parts_.end(), [](Collider* a, Collider* b) { return a->id_ < b->id_; });
    auto* compound = static_cast<btCompoundShape*>(compound_.get());
    while (compound->getNumChildShapes() > 0) {
        compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    }
    btCollisionShape* shape = compound;
    // Bullet takes a compound's inertia from its bounding box: a sphere of radius 0.5 and mass 1
    // should have 0.1, but a box around it gives about 0.17. The body then borrows the collider's
    // own shape, which must stay alive while it is in use. An offset centre needs the compound's
    // child transform.
    if (parts_.size() == 1 && parts_[0]->center_ == Vec3(0.0f) &&
        parts_[0]->shape_.kind != Shape::Kind::Plane) {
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
    // Bullet treats zero mass as immovable, so contacts cannot push a kinematic body.
    const float mass = kinematic_ ? 0.0f : mass_;
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !parts_.empty()) {
        shape->calculateLocalInertia(mass, inertia);
    } else if (mass > 0) {
        // With no parts there is no shape to measure, and Bullet reads zero inertia as unable to
        // turn. A mass of 2 gets 0.2 on each axis instead.
        inertia = btVector3(mass, mass, mass) * 0.1f;
    }
    body_->setMassProps(mass, inertia);
    if (freezeRotation_) {
        body_->setAngularFactor(0);
    } else {
        body_->setAngularFactor(1);
    }
    // The world-space tensor is derived from the inertia just set and would otherwise still hold
    // the old values.
    body_->updateInertiaTensor();
    shapeDirty_ = false;
    wake();
}

Vec3 RigidBody::velocity() const {
    return inWorld_ ? fromBullet(body_->getLinearVelocity()) : storedVelocity_;
}

void RigidBody::setVelocity(Vec3 velocity) {
    storedVelocity_ = velocity;
    if (body_ && !kinematic_) {
        // Only a real change wakes the body, so code that writes zero to a resting ball on every
        // step lets it sleep.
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
    // The floor keeps addImpulse's division finite and stops a dynamic body from getting the zero
    // mass that Bullet takes as static.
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
        // While the disable flag is set, Bullet does not overwrite the body's own gravity with the
        // world's, so flag and value are changed together.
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
    // Read before the switch, while the body still carries its dynamic motion.
    if (kinematic) {
        storedVelocity_ = velocity();
        storedAngularVelocity_ = angularVelocity();
    }
    kinematic_ = kinematic;
    shapeDirty_ = true;
    runtime().physics().refreshBody(*this);
    // The body starts from rest. This must follow the change of kinematic_, because setVelocity
    // does not touch the Bullet body while that is set.
    if (!kinematic) {
        setVelocity(Vec3(0.0f));
        setAngularVelocity(Vec3(0.0f));
    }
}

void RigidBody::addImpulse(Vec3 impulse) {
    addVelocityChange(impulse / mass_);
}

void RigidBody::addVelocityChange(Vec3 change) {
    if (kinematic_) {
        return;
    }
    setVelocity(velocity() + change);
}

void RigidBody::addForce(Vec3 force) {
    // Forces add up until they are consumed or stop() clears them; a zero force does not wake a
    // sleeping body.
    pendingForce_ += force;
    if (force != Vec3(0.0f)) {
        wake();
    }
}

void RigidBody::setDamping(float linear, float angular) {
    // Bullet's damping is the fraction of speed lost per second, so only 0 to 1 makes sense.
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
        // A zero angular factor blocks new spin but leaves existing spin running, so that is
        // cleared too.
        if (freeze) {
            body_->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
}

void RigidBody::stop() {
    setVelocity(Vec3(0.0f));
    setAngularVelocity(Vec3(0.0f));
    // A force still pending would set the body moving again in the next step.
    pendingForce_ = Vec3(0.0f);
}

}  // namespace platform
