#pragma once
// Rigid bodies, colliders and trigger volumes on Bullet.
//
// Each fixed step is run as several short internal steps, so a small fast ball
// neither passes through a thin body nor skips a trigger it crosses, while its
// bounce keeps the restitution its materials give (Bullet's own continuous
// collision detection would halve it). Contacts and overlaps of the internal
// steps are gathered into the step's events: enter when a pair begins to touch,
// stay once per later step while it lasts, exit when it ends.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;

namespace platform {

class PhysicsWorld;
class RigidBody;

// Restitution and friction of two touching colliders multiply.
struct PhysicsMaterial {
    float restitution = 0.0f;
    float friction = 0.5f;
    float rollingFriction = 0.0f;
};

struct Shape {
    enum class Kind { Box, Sphere, Capsule, Plane };
    Kind kind = Kind::Box;
    Vec3 size{1.0f};       // box: full extents
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule: full height along y, caps included
    Vec3 normal{0, 1, 0};  // plane: through the object's origin (plus the collider's centre)

    static Shape box(Vec3 size) { return Shape{Kind::Box, size, 0.5f, 2.0f, {0, 1, 0}}; }
    static Shape sphere(float radius) { return Shape{Kind::Sphere, Vec3(1.0f), radius, 2.0f, {0, 1, 0}}; }
    static Shape capsule(float radius, float height) {
        return Shape{Kind::Capsule, Vec3(1.0f), radius, height, {0, 1, 0}};
    }
    static Shape plane(Vec3 normal = Vec3(0, 1, 0)) {
        return Shape{Kind::Plane, Vec3(1.0f), 0.5f, 2.0f, normal};
    }
};

// A collider in world units (the object's scale does not change it).
class Collider : public Component {
  public:
    explicit Collider(Shape shape, bool isTrigger = false, Vec3 center = Vec3(0.0f));
    ~Collider() override;

    const Shape& shape() const { return shape_; }
    Vec3 center() const { return center_; }
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);
    // The body this collider moves with: on its object or the nearest ancestor.
    RigidBody* attachedBody() const {
        refreshAncestry();
        return attachedBody_;
    }
    // Serial of the topmost ancestor: a figure's volumes never trigger on its own body.
    std::uint64_t rootSerial() const {
        refreshAncestry();
        return rootSerial_;
    }
    std::uint64_t id() const { return id_; }

    // Is `point` inside (trigger or solid), in world space.
    bool containsPoint(Vec3 point) const;
    bool wantsWorld() const;

  protected:
    void onAttached() override;
    void onActivityChanged(bool active) override;

  private:
    friend class PhysicsWorld;
    friend class RigidBody;
    Shape shape_;
    Vec3 center_;
    bool isTrigger_;
    bool enabled_ = true;
    PhysicsMaterial material_;
    std::uint64_t id_ = 0;
    bool inWorld_ = false;
    RigidBody* partOf_ = nullptr;  // the body whose shape holds this collider
    // What attachedBody() and rootSerial() found, valid while the hierarchy is unchanged.
    void refreshAncestry() const {
        if (ancestryGeneration_ != hierarchyGeneration()) {
            lookUpAncestry();
        }
    }
    void lookUpAncestry() const;
    mutable std::uint64_t ancestryGeneration_ = 0;
    mutable RigidBody* attachedBody_ = nullptr;
    mutable std::uint64_t rootSerial_ = 0;
    // Placement last given to the collision object (free colliders).
    Vec3 syncedPosition_{0.0f};
    Quat syncedRotation_{1, 0, 0, 0};
    // Placement counts when it was last looked at (see Transform::placementChanges).
    bool addedRiding_ = false;           // put in the world as a volume riding on a body
    std::uint64_t setUpGeneration_ = 0;  // hierarchy its pair marks were worked out for
    int listenedMark_ = 0;
    std::uint64_t seenPlacementChanges_ = 0;
    std::uint64_t seenPlacementGeneration_ = 0;
    // A collider of its own object's body is part of the body's shape; any other
    // has its own collision object that follows its transform.
    std::unique_ptr<btCollisionShape> btShape_;
    std::unique_ptr<btCollisionObject> btObject_;
};

class RigidBody : public Component {
  public:
    explicit RigidBody(float mass = 1.0f);
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 velocity);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // Kinematic bodies are moved by code (through the transform) and push others.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    // Velocity change = impulse / mass.
    void addImpulse(Vec3 impulse);
    // Velocity change directly, whatever the mass.
    void addVelocityChange(Vec3 change);
    // A force applied through the next fixed step.
    void addForce(Vec3 force);
    void setDamping(float linear, float angular);
    void setFreezeRotation(bool freeze);
    // Halts all motion.
    void stop();

  protected:
    void onAttached() override;
    void onActivityChanged(bool active) override;

  private:
    friend class PhysicsWorld;
    friend class Collider;
    void rebuildShape();
    bool wantsWorld() const;
    // A sleeping body starts moving again (Bullet leaves resting bodies out of its steps).
    void wake();

    float mass_;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool freezeRotation_ = false;
    float linearDamping_ = 0, angularDamping_ = 0;
    Vec3 storedVelocity_{0.0f}, storedAngularVelocity_{0.0f};
    Vec3 pendingForce_{0.0f};
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    // Placement last written to or read from the object, to notice code moving it.
    Vec3 syncedPosition_{0.0f};
    Quat syncedRotation_{1, 0, 0, 0};
    std::unique_ptr<btCollisionShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> parts_;  // solid colliders of its own object, in shape order
};

struct Collision {
    GameObject* other;        // the object touched
    Collider* otherCollider;  // its collider
    Collider* collider;       // the receiver's own collider
    Vec3 point;
    Vec3 normal;            // pointing from the other towards the receiver
    Vec3 relativeVelocity;  // receiver's velocity minus the other's, at first touch
};

struct PhysicsEvent {
    enum class Kind { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };
    Kind kind;
    std::uint64_t first;  // collider ids, lower first
    std::uint64_t second;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // from second towards first
};

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);
    // Magnitude of the 2D physics' gravity setting; read by the landing prediction.
    float planarGravity() const { return planarGravity_; }
    void setPlanarGravity(float gravity) { planarGravity_ = gravity; }
    // Fewest internal steps per fixed step; fast bodies get more, so that no solid
    // moves more than 0.03 units in one and no trigger volume more than 0.1.
    int substeps() const { return substeps_; }
    void setSubsteps(int substeps) { substeps_ = substeps < 1 ? 1 : substeps; }
    int lastSubsteps() const { return lastSubsteps_; }

    // Advances by one fixed step and gathers its events.
    void step(float seconds);
    // Events of the last step, in a stable order.
    const std::vector<PhysicsEvent>& events() const { return events_; }
    Collider* colliderById(std::uint64_t id) const;

    // Forgets every pair touching these colliders (they left the world).
    void forgetPairsOf(std::uint64_t colliderId);

  private:
    friend class Collider;
    friend class RigidBody;
    struct Impl;
    std::uint64_t registerCollider(Collider& collider);
    void unregisterCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void refreshCollider(Collider& collider);
    void refreshBody(RigidBody& body);

    // The stages of `step`, in their order (physics_step.cpp).
    void syncBodies();
    void syncColliders();
    int countSubsteps(float seconds);
    void markTriggerSweeps(float seconds);
    void runSubsteps(int substeps, float seconds);
    void moveAlongPaths(float t);
    void gatherContacts();
    void carryObjects();
    void sendEvents();

    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0, -9.81f, 0};
    float planarGravity_ = 9.81f;
    int substeps_ = 1;
    int lastSubsteps_ = 0;
    std::vector<PhysicsEvent> events_;
};

}  // namespace platform
