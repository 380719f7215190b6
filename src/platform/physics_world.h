#pragma once
// The state behind PhysicsWorld: Bullet's world and what the step keeps from one
// fixed step to the next (pairs touching, moves of figures and volumes). Internal
// to src/platform/physics*.
#include <vector>

#include "platform/physics_pairs.h"
#include "platform/physics_step.h"

namespace platform {

struct PhysicsWorld::Impl : physics_detail::TriggerSink {
    btDefaultCollisionConfiguration configuration;
    physics_detail::GameDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    physics_detail::GameSolver solver;
    physics_detail::GameWorld world{&dispatcher, &broadphase, &solver, &configuration};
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
    std::vector<physics_detail::Turn> kinematicTurns, freeTurns;  // one for each move
    std::vector<Collider*> riding;                                // free colliders moving with a body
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

    void triggerOverlap(const btCollisionObject* a, int partA, const btCollisionObject* b,
                        int partB) override {
        Collider* first = colliderOf(a, partA);
        Collider* second = colliderOf(b, partB);
        if (first && second && first != second) {
            triggersNow.push_back(physics_detail::orderedPair(first->id(), second->id()));
        }
    }

    Collider* colliderOf(const btCollisionObject* object, int part) const {
        if (object->getUserIndex() != physics_detail::kOwnerBody) {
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
        return std::lower_bound(
            colliders.begin(), colliders.end(), id,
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

}  // namespace platform
