// Stepping: each fixed step run as the short internal steps the fastest
// body needs, figures and volumes moved through them, and the internal steps'
// contacts and overlaps gathered into the step's events.
#include "platform/physics_world.h"
#include "platform/runtime.h"

namespace platform {

using namespace physics_detail;

namespace {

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

}  // namespace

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
