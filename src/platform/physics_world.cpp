// The world and its bodies: one Bullet world per scene, colliders and bodies
// registered, refreshed, added and removed as their objects come and go.
#include "platform/physics_world.h"
#include "platform/runtime.h"

namespace platform {

using namespace physics_detail;

// ---------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    // Bullet's world starts with a default gravity of its own, so the member's value has to be
    // handed over before the first step.
    impl_->world.setGravity(toBullet(gravity_));
    // With this off, GameWorld::createPredictiveContacts takes its short path and only resets hit
    // fractions. Nothing then stops a body that crosses a thin collider within one internal step.
    impl_->world.getDispatchInfo().m_useContinuous = false;
    // Bullet then works out bounds again only for active objects, so sleeping colliders cost
    // nothing here.
    impl_->world.setForceUpdateAllAabbs(false);
    // Split impulses keep penetration recovery from adding bounce energy.
    impl_->world.getSolverInfo().m_splitImpulse = 1;
    // ...for every depth of penetration, not only shallow ones: a deep one would
    // otherwise be pushed apart by velocity and bounce higher than its restitution.
    // (Bullet uses velocity for penetrations shallower than this threshold.)
    impl_->world.getSolverInfo().m_splitImpulsePenetrationThreshold = 1e6f;
}

// Defined here rather than inline because unique_ptr needs the complete Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(toBullet(gravity));
    // Bodies with gravity switched off keep none.
    for (RigidBody* body : impl_->bodies) {
        // Setting the world's gravity also writes it into bodies, so the zero has to be put back
        // after that call, not before.
        if (!body->useGravity_) {
            body->body_->setGravity(btVector3(0, 0, 0));
        }
    }
    impl_->wakeAll();
}

// Ids only grow, so appending keeps the collider list in id order. The id is returned and not
// written to the collider here.
std::uint64_t PhysicsWorld::registerCollider(Collider& collider) {
    const std::uint64_t id = impl_->nextId++;
    impl_->colliders.push_back(&collider);
    if (impl_->slots.empty()) {
        impl_->firstSlotId = id;
    }
    // Fills ids that got no slot with null, so that a slot's index is always id minus firstSlotId.
    // With firstSlotId 5, two slots and id 8, the table grows to three and the collider lands at
    // index 3.
    impl_->slots.resize(static_cast<std::size_t>(id - impl_->firstSlotId), nullptr);
    impl_->slots.push_back(&collider);
    return id;
}

// Takes the collider out of everything that refers to it: world, body, remembered pairs, list and
// slot table. The id must stay valid until the end, because the later lookups use it.
void PhysicsWorld::unregisterCollider(Collider& collider) {
    impl_->freeInWorldChanged = true;
    if (collider.btObject_ && collider.inWorld_) {
        impl_->world.removeCollisionObject(collider.btObject_.get());
        // Each add to or removal from the Bullet world in these methods is followed by this call;
        // keep the two together.
        impl_->dispatcher.forgetTests();
        collider.inWorld_ = false;
    }
    if (RigidBody* body = collider.partOf_) {
        auto& parts = body->parts_;
        parts.erase(std::remove(parts.begin(), parts.end(), &collider), parts.end());
        collider.partOf_ = nullptr;
        // The body may point at this collider's shape: rebuild now, not at the next step.
        removeBody(*body);
        // The body is already out of the world, so its shape can be swapped. refreshBody then
        // finds nothing to remove and adds it back with the velocities removeBody stored.
        body->rebuildShape();
        refreshBody(*body);
    }
    // Must run before the id is zeroed below, or the old pairs would stay.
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
    const auto live =
        std::find_if(slots.begin(), slots.end(), [](const Collider* c) { return c != nullptr; });
    if (live == slots.end()) {
        // firstSlotId may go stale here: with no slots every lookup fails, and the next
        // registration sets it anew.
        slots.clear();
    } else if (live - slots.begin() >= 64 &&
               live - slots.begin() >= static_cast<std::ptrdiff_t>(slots.size() / 2)) {
        // Waiting for at least 64 empty slots that make up half the table keeps the shifting rare.
        // With 64 empty in front, a table of 100 is trimmed and firstSlotId rises by 64, while a
        // table of 200 is left alone.
        impl_->firstSlotId += static_cast<std::uint64_t>(live - slots.begin());
        slots.erase(slots.begin(), live);
    }
    collider.id_ = 0;
    if (!collider.isTrigger_) {
        impl_->wakeAll();
    }
}

Collider* PhysicsWorld::colliderById(std::uint64_t id) const {
    // Wraps to a huge number when id is below firstSlotId; the first test in the return rejects
    // that case.
    const std::uint64_t slot = id - impl_->firstSlotId;
    return id >= impl_->firstSlotId && slot < impl_->slots.size()
               ? impl_->slots[static_cast<std::size_t>(slot)]
               : nullptr;
}

void PhysicsWorld::forgetPairsOf(std::uint64_t id) {
    for (auto* pairs : {&impl_->lastTriggers, &impl_->lastContacts}) {
        pairs->erase(
            std::remove_if(pairs->begin(), pairs->end(),
                           [id](const Impl::Pair& pair) { return pair.first == id || pair.second == id; }),
            pairs->end());
    }
}

// Puts a collider into one of two forms: a part of its object's body, with no Bullet object of its
// own, or a static object standing alone. Triggers and planes take the second form even when the
// object has a body. Safe to repeat after any change, as each form first undoes the other.
void PhysicsWorld::refreshCollider(Collider& collider) {
    impl_->freeInWorldChanged = true;
    GameObject& object = collider.gameObject();
    RigidBody* ownBody = object.getComponent<RigidBody>();
    const bool partOfBody =
        ownBody && ownBody->body_ && !collider.isTrigger_ && collider.shape_.kind != Shape::Kind::Plane;

    if (partOfBody) {
        if (collider.btObject_) {
            if (collider.inWorld_) {
                // The world keeps a raw pointer, so the object must leave it before being
                // destroyed.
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
        // Only marks the shape; addBody rebuilds it when it finds the flag set.
        ownBody->shapeDirty_ = true;
        return;
    }

    // Reached when a former part no longer qualifies, for instance because it became a trigger.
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
        // The centre is an offset in the object's own axes, so it turns with the object. At (10,
        // 0, 5), turned half round the y axis, a centre of (0, 0, 2) puts the Bullet object at
        // (10, 0, 3).
        world.setOrigin(toBullet(collider.syncedPosition_ + collider.syncedRotation_ * collider.center_));
        bt.setWorldTransform(world);
        bt.setInterpolationWorldTransform(world);
    }
    if (collider.inWorld_) {
        // Group and mask are fixed when an object is added, so a change of either needs a removal
        // and a fresh add.
        impl_->world.removeCollisionObject(&bt);
        impl_->dispatcher.forgetTests();
        collider.inWorld_ = false;
    }
    if (!collider.isTrigger_) {
        // A sleeping body may be resting on this collider and would hang in place if it moved or
        // went away. Triggers hold nothing up.
        impl_->wakeAll();
    }
    if (wants) {
        collider.addedRiding_ = collider.isTrigger_ && collider.attachedBody() != nullptr;
        const int group = collider.addedRiding_ ? kGroupRidingTrigger
                          : collider.isTrigger_ ? kGroupTrigger
                                                : kGroupStatic;
        const int mask = collider.addedRiding_ ? kMaskRidingTrigger
                         : collider.isTrigger_ ? kMaskTrigger
                                               : kMaskStatic;
        impl_->world.addCollisionObject(&bt, group, mask);
        impl_->dispatcher.forgetTests();
        collider.inWorld_ = true;
    }
}

void PhysicsWorld::removeBody(RigidBody& body) {
    if (body.inWorld_) {
        // Saved for addBody to restore, so a ball moving at 12 comes back at 12. A second call
        // while out of the world leaves the saved values alone.
        body.storedVelocity_ = fromBullet(body.body_->getLinearVelocity());
        body.storedAngularVelocity_ = fromBullet(body.body_->getAngularVelocity());
        impl_->world.removeRigidBody(body.body_.get());
        impl_->dispatcher.forgetTests();
        body.inWorld_ = false;
    }
}

// Needs body_ to exist; refreshBody checks that before calling.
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
    // Bullet derives a kinematic body's velocity from the gap between these two transforms. Left
    // at the old place, a jump of 10 units would read as 500 per second over a 0.02 second step.
    bt.setInterpolationWorldTransform(world);
    bt.setDamping(body.linearDamping_, body.angularDamping_);
    // Figures moved by code never sleep; a body coming into the world starts awake.
    if (body.kinematic_) {
        // The flags must be right before the add, because Bullet puts only non-static bodies on
        // the list it moves each step.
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
    // A body without parts still enters the world and can move, but with kMaskNone in place of its
    // usual mask.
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

// Removing and adding again applies changed settings in one go. A body that no longer wants the
// world stays out, with its velocities kept for its return.
void PhysicsWorld::refreshBody(RigidBody& body) {
    if (!body.body_) {
        return;
    }
    removeBody(body);
    if (body.wantsWorld()) {
        addBody(body);
    }
}

}  // namespace platform
