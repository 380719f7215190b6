#pragma once
// The stepping machinery under PhysicsWorld::step: Bullet's solver and world with
// their passes cut down to what can change in an internal step. Internal to
// src/platform/physics*.
#include <vector>

#include "platform/physics_detail.h"

namespace platform::physics_detail {

// Bullet's solver, except for a batch with nothing to solve (a ball in flight
// with only the ground's empty contact record, every resting body asleep): then
// all it does is give each body the velocity its forces make over the step, and
// hand back the figures' velocities. That is done here directly, with the same
// sums in the same order as the solver's own setup and write-back.
class GameSolver : public btSequentialImpulseConstraintSolver {
  public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override {
        bool touching = numConstraints > 0;
        for (int i = 0; i < numManifolds && !touching; ++i) {
            touching = manifolds[i]->getNumContacts() > 0;
        }
        if (touching) {
            return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                                   constraints, numConstraints, info,
                                                                   debugDrawer, dispatcher);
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
        Moving moving{body,
                      body->getWorldTransform(),
                      body->getLinearVelocity(),
                      body->getAngularVelocity(),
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

}  // namespace platform::physics_detail
