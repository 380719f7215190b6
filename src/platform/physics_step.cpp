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
            const btVector3 origin =
                other->getWorldTransform() * (plane->getPlaneNormal() * plane->getPlaneConstant());
            // The box's corner deepest below the plane.
            const btVector3 deepest(normal.x() > 0 ? low_.x() : high_.x(),
                                    normal.y() > 0 ? low_.y() : high_.y(),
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

// The fastest speeds of a step's movers, by what their paths may come near.
struct FastestMovers {
    float solid = 0;
    float volume = 0;
    float open = 0;
    void note(Reach reach, float speed) {
        float& fastest = reach == Reach::Solid ? solid : reach == Reach::VolumeOrPlane ? volume : open;
        fastest = std::max(fastest, speed);
    }
};

// Others move too within the step: a path is looked along with room for the
// farthest any other mover goes.
struct LongestMoves {
    float longest = 0;
    float secondLongest = 0;
    void note(float travel) {
        if (travel > longest) {
            secondLongest = longest;
            longest = travel;
        } else {
            secondLongest = std::max(secondLongest, travel);
        }
    }
    // The farthest a mover other than one going `travel` goes.
    float byOthers(float travel) const { return travel >= longest ? secondLongest : longest; }
};

// What the box around `object` carried along `travel` (and bent by `drop`) may
// come near, with room for `others`, the farthest another mover goes.
Reach reachOf(btBroadphaseInterface& broadphase, const btCollisionObject& object, const btVector3& travel,
              const btVector3& drop, float others, bool dynamicOnly) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 room(kReachAllowance + others, kReachAllowance + others, kReachAllowance + others);
    btVector3 sweptLow = low, sweptHigh = high;
    for (const btVector3& shift : {travel, travel + drop, drop}) {
        sweptLow.setMin(low + shift);
        sweptHigh.setMax(high + shift);
    }
    sweptLow -= room;
    sweptHigh += room;
    ReachQuery query(object, sweptLow, sweptHigh, dynamicOnly);
    broadphase.aabbTest(sweptLow, sweptHigh, query);
    return query.reach;
}

// Objects a behaviour may hear on carry this mark for the trigger tests.
int listenedMark(const GameObject& object) {
    return object.behaviours().empty() ? 0 : kMarkListened;
}

using Pair = std::pair<std::uint64_t, std::uint64_t>;

bool inPairs(const std::vector<Pair>& pairs, const Pair& pair) {
    return std::binary_search(pairs.begin(), pairs.end(), pair);
}

}  // namespace

// A fixed step, stage by stage: the world takes what code did to the objects,
// the fastest movers decide how many internal steps it takes and which movers
// the trigger tests sweep, the internal steps run with their contacts gathered,
// the bodies carry their objects, and the step's events are told.
void PhysicsWorld::step(float seconds) {
    events_.clear();
    syncBodies();
    syncColliders();
    const int substeps = countSubsteps(seconds);
    markTriggerSweeps(seconds);
    lastSubsteps_ = substeps;
    runSubsteps(substeps, seconds);
    carryObjects();
    sendEvents();
}

// Bring the bodies up to what code did to them since the last step: rebuilt
// shapes, placements, the moves of figures (kinematic bodies), pushing forces.
void PhysicsWorld::syncBodies() {
    Impl& impl = *impl_;
    std::vector<Impl::KinematicMove>& kinematicMoves = impl.kinematicMoves;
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
}

// Bring the colliders that are no body's part up to date: their pair marks when
// the hierarchy changed, which of them ride on a body, and their moves.
void PhysicsWorld::syncColliders() {
    Impl& impl = *impl_;
    std::vector<Impl::FreeMove>& freeMoves = impl.freeMoves;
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
            collider->btObject_->setUserIndex(collider->attachedBody() ? kOwnerColliderWithBody
                                                                       : kOwnerCollider);
            collider->btObject_->setUserIndex2(static_cast<int>(collider->rootSerial()));
            collider->listenedMark_ = listenedMark(collider->gameObject());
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
}

// Short enough internal steps that the fastest solid moves less than half a
// ball's radius plus half a stump in each: it is then always seen touching a
// thin body before its centre passes the body's middle. Trigger volumes (and
// bodies that carry only volumes) need only stay within a volume's depth, as
// the once-a-step look at slow pairs already assumes; when nothing solid moves
// fast, one internal step does.
int PhysicsWorld::countSubsteps(float seconds) {
    Impl& impl = *impl_;
    LongestMoves moves;
    for (RigidBody* body : impl.bodies) {
        if (body->inWorld_ && !body->kinematic_) {
            moves.note(glm::length(fromBullet(body->body_->getLinearVelocity())) * seconds);
        }
    }
    for (const Impl::KinematicMove& move : impl.kinematicMoves) {
        moves.note(glm::length(move.toPosition - move.fromPosition));
    }
    for (const Impl::FreeMove& move : impl.freeMoves) {
        moves.note(glm::length(move.toPosition - move.fromPosition));
    }
    FastestMovers fastest;
    for (RigidBody* body : impl.bodies) {
        if (!body->inWorld_ || body->kinematic_) {
            continue;
        }
        const btRigidBody& bt = *body->body_;
        const float speed = bt.getLinearVelocity().length();
        if (body->parts_.empty()) {
            fastest.note(Reach::VolumeOrPlane, speed);
        } else if (speed * seconds <= kMaximumTravelPerSubstep) {
            fastest.note(Reach::Solid, speed);  // one internal step whatever it meets
        } else {
            // Gravity and a pushing force bend the path by at most this within the step.
            const btVector3 acceleration = bt.getGravity() + toBullet(body->pendingForce_) * bt.getInvMass();
            const btVector3 travel = bt.getLinearVelocity() * seconds;
            fastest.note(reachOf(impl.broadphase, bt, travel, acceleration * (0.5f * seconds * seconds),
                                 moves.byOthers(travel.length()), false),
                         speed);
        }
    }
    for (const Impl::KinematicMove& move : impl.kinematicMoves) {
        const Vec3 travel = move.toPosition - move.fromPosition;
        const float speed = glm::length(travel) / seconds;
        if (move.body->parts_.empty()) {
            fastest.note(Reach::VolumeOrPlane, speed);
        } else if (speed * seconds <= kMaximumTravelPerSubstep) {
            fastest.note(Reach::Solid, speed);
        } else {
            // A moving figure or bat pushes only bodies: near none, it is just a volume on the move.
            const btVector3 path = toBullet(travel);
            const Reach reach = reachOf(impl.broadphase, *move.body->body_, path, btVector3(0, 0, 0),
                                        moves.byOthers(path.length()), true);
            fastest.note(reach == Reach::Solid ? Reach::Solid : Reach::VolumeOrPlane, speed);
        }
    }
    for (const Impl::FreeMove& move : impl.freeMoves) {
        fastest.note(move.collider->isTrigger_ ? Reach::VolumeOrPlane : Reach::Solid,
                     glm::length(move.toPosition - move.fromPosition) / seconds);
    }
    const int needed =
        std::max({static_cast<int>(std::ceil(fastest.solid * seconds / kMaximumTravelPerSubstep)),
                  static_cast<int>(std::ceil(fastest.volume * seconds / kMaximumVolumeTravelPerSubstep)),
                  static_cast<int>(std::ceil(fastest.open * seconds / kMaximumOpenTravelPerSubstep))});
    return std::clamp(needed, substeps_, kMaximumSubsteps);
}

// Marks for the trigger tests: the dispatcher sweeps the paths of fast movers
// (and of volumes riding on them) through the volumes they pass, and tests only
// pairs that a behaviour may hear on.
void PhysicsWorld::markTriggerSweeps(float seconds) {
    Impl& impl = *impl_;
    for (RigidBody* body : impl.bodies) {
        if (!body->inWorld_) {
            continue;
        }
        const bool fast =
            !body->kinematic_ && glm::length(fromBullet(body->body_->getLinearVelocity())) > kFastSpeed;
        body->body_->setUserIndex3((fast ? kMarkFast : 0) | listenedMark(body->gameObject()));
    }
    for (const Impl::KinematicMove& move : impl.kinematicMoves) {
        if (glm::length(move.toPosition - move.fromPosition) > kFastSpeed * seconds) {
            move.body->body_->setUserIndex3(move.body->body_->getUserIndex3() | kMarkFast);
        }
    }
    for (const Impl::FreeMove& move : impl.freeMoves) {
        if (glm::length(move.toPosition - move.fromPosition) > kFastSpeed * seconds) {
            move.collider->btObject_->setUserIndex3(move.collider->btObject_->getUserIndex3() | kMarkFast);
            impl.markedFast.push_back(move.collider);
        }
    }
    // A free collider riding on a fast body (a ball's own volume) is fast too.
    for (Collider* collider : impl.riding) {
        if (RigidBody* body = collider->attachedBody();
            body && body->inWorld_ && (body->body_->getUserIndex3() & kMarkFast)) {
            collider->btObject_->setUserIndex3(collider->btObject_->getUserIndex3() | kMarkFast);
            impl.markedFast.push_back(collider);
        }
    }
}

// The internal steps: figures and volumes moved along their paths, Bullet's
// world stepped (the dispatcher gathers the overlaps), the contacts gathered.
void PhysicsWorld::runSubsteps(int substeps, float seconds) {
    Impl& impl = *impl_;
    const btScalar h = seconds / static_cast<btScalar>(substeps);
    impl.contactsNow.clear();
    impl.triggersNow.clear();
    impl.kinematicTurns.clear();
    for (const Impl::KinematicMove& move : impl.kinematicMoves) {
        impl.kinematicTurns.emplace_back(move.fromRotation, move.toRotation);
    }
    impl.freeTurns.clear();
    for (const Impl::FreeMove& move : impl.freeMoves) {
        impl.freeTurns.emplace_back(move.fromRotation, move.toRotation);
    }
    for (int substep = 1; substep <= substeps; ++substep) {
        moveAlongPaths(static_cast<float>(substep) / static_cast<float>(substeps));
        impl.dispatcher.lastSubstep = substep == substeps;
        impl.world.stepSimulation(h, 0, h);
        gatherContacts();
    }
}

// Moved figures and volumes travel through the step instead of jumping, so what
// they pass over is seen and what they push is pushed: here, `t` of the way.
void PhysicsWorld::moveAlongPaths(float t) {
    Impl& impl = *impl_;
    for (std::size_t i = 0; i < impl.kinematicMoves.size(); ++i) {
        const Impl::KinematicMove& move = impl.kinematicMoves[i];
        if (move.still) {
            continue;  // already there
        }
        btTransform world;
        world.setOrigin(toBullet(glm::mix(move.fromPosition, move.toPosition, t)));
        world.setRotation(toBullet(impl.kinematicTurns[i].at(t)));
        move.body->body_->setWorldTransform(world);
    }
    for (std::size_t i = 0; i < impl.freeMoves.size(); ++i) {
        const Impl::FreeMove& move = impl.freeMoves[i];
        const Vec3 position = glm::mix(move.fromPosition, move.toPosition, t);
        const Quat rotation = impl.freeTurns[i].at(t);
        btTransform world;
        world.setOrigin(toBullet(position + rotation * move.collider->center_));
        world.setRotation(toBullet(rotation));
        move.collider->btObject_->setWorldTransform(world);
        impl.world.updateSingleAabb(move.collider->btObject_.get());
    }
}

// The first touch of each pair in the step is the one told, with its point and
// its normal from the pair's second collider towards its first.
void PhysicsWorld::gatherContacts() {
    Impl& impl = *impl_;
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
            const bool told = std::any_of(impl.contactsNow.begin(), impl.contactsNow.end(),
                                          [&](const auto& contact) { return contact.first == pair; });
            if (!told) {
                // Bullet's normal points from body 1 to body 0.
                Vec3 normal = fromBullet(point.m_normalWorldOnB);
                if (pair.first != first->id_) {
                    normal = -normal;
                }
                impl.contactsNow.emplace_back(pair,
                                              Impl::Touch{fromBullet(point.getPositionWorldOnB()), normal});
            }
            break;
        }
    }
}

// The moves are done, and the dynamic bodies carry their objects.
void PhysicsWorld::carryObjects() {
    Impl& impl = *impl_;
    for (const Impl::KinematicMove& move : impl.kinematicMoves) {
        move.body->syncedPosition_ = move.toPosition;
        move.body->syncedRotation_ = move.toRotation;
    }
    for (const Impl::FreeMove& move : impl.freeMoves) {
        move.collider->syncedPosition_ = move.toPosition;
        move.collider->syncedRotation_ = move.toRotation;
    }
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
}

// The step's events, in the order of their pairs: contacts begun, then volumes
// entered, stayed in and left; what touched now is remembered for the next step.
void PhysicsWorld::sendEvents() {
    Impl& impl = *impl_;
    auto& contactsNow = impl.contactsNow;
    std::vector<Impl::Pair>& triggersNow = impl.triggersNow;
    std::sort(contactsNow.begin(), contactsNow.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(triggersNow.begin(), triggersNow.end());
    triggersNow.erase(std::unique(triggersNow.begin(), triggersNow.end()), triggersNow.end());
    for (const auto& [pair, touch] : contactsNow) {
        if (!inPairs(impl.lastContacts, pair)) {
            events_.push_back(
                {PhysicsEvent::Kind::CollisionEnter, pair.first, pair.second, touch.point, touch.normal});
        }
    }
    for (const auto& pair : triggersNow) {
        if (!inPairs(impl.lastTriggers, pair)) {
            events_.push_back({PhysicsEvent::Kind::TriggerEnter, pair.first, pair.second});
        }
    }
    for (const auto& pair : triggersNow) {
        if (inPairs(impl.lastTriggers, pair)) {
            events_.push_back({PhysicsEvent::Kind::TriggerStay, pair.first, pair.second});
        }
    }
    for (const auto& pair : impl.lastTriggers) {
        if (!inPairs(triggersNow, pair)) {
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
