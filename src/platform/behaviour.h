#pragma once
// Behaviours: the game's logic, attached to scene objects and called by the
// runtime at fixed moments of the frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/routine.h"

namespace platform {

class Collider;
struct Collision;
class InstanceSlotBase;
class Time;

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    // A disabled behaviour gets no ticks, events or first-frame hook until enabled again.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool started() const { return started_; }

    // --- hooks, all optional ---
    // Creation: once, when the object is first active after it was made (for objects
    // of a scene, after the whole scene is built).
    virtual void onCreate() {}
    // First frame: once, before the first frame or physics tick.
    virtual void onStart() {}
    // (The defaults tell the runtime that this behaviour has no such tick, so that
    // pass stops visiting it.)
    virtual void onFrame() { noFrameTick_ = true; }
    virtual void onPhysics() { noPhysicsTick_ = true; }
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    // After every scene load, on every live behaviour, survivors included.
    virtual void onSceneLoaded(const std::string& /*sceneName*/) {}
    // Drag events of a drag surface on the same object: pointer position in
    // logical screen units, x to the right, y up.
    virtual void onBeginDrag(Vec2 /*position*/) {}
    virtual void onDrag(Vec2 /*position*/) {}
    virtual void onEndDrag(Vec2 /*position*/) {}

    // --- timed routines ---
    // Starts a routine under `name`; it runs at once up to its first wait.
    // Several routines, even of one name, may run at once.
    void startRoutine(std::string name, Routine routine);
    // Stops every running routine of that name.
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // --- conveniences for game code ---
    Transform& transform() const { return gameObject().transform(); }
    const Time& time() const;

  protected:
    friend class InstanceSlotBase;
    friend class Runtime;
    friend class GameObject;
    void onActivityChanged(bool active) override;

  private:
    struct RunningRoutine {
        std::string name;
        Routine routine;
        double wakeTime = 0;  // scaled game time; unused when waiting for a frame
        bool waitsForFrame = false;
        bool stopped = false;
    };
    void scheduleAfterResume(RunningRoutine& running, double requestedWait);
    // Resumes every routine whose wait has passed; called once per frame.
    void resumeRoutines(double now);
    void discardStoppedRoutines();

    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool resumingRoutines_ = false;
    // On the runtime's lists of behaviours awaiting their first frame / holding routines.
    bool awaitingStart_ = false;
    bool holdsRoutines_ = false;
    // Its onFrame / onPhysics is the default, found at its first call.
    bool noFrameTick_ = false;
    bool noPhysicsTick_ = false;
    std::size_t orderInObject_ = 0;  // place among its object's behaviours
    std::vector<RunningRoutine> routines_;
    std::vector<InstanceSlotBase*> slots_;
};

class InstanceSlotBase {
  public:
    InstanceSlotBase() = default;
    InstanceSlotBase(const InstanceSlotBase&) = delete;
    InstanceSlotBase& operator=(const InstanceSlotBase&) = delete;
    ~InstanceSlotBase() { assign(nullptr); }

  protected:
    friend class Behaviour;
    void assign(Behaviour* behaviour);
    Behaviour* target_ = nullptr;
};

// The class-wide `instance` of a behaviour class: the object that last filled it,
// cleared when that object goes, so it never dangles.
template <class T>
class InstanceSlot : public InstanceSlotBase {
  public:
    InstanceSlot& operator=(T* behaviour) {
        assign(behaviour);
        return *this;
    }
    T* get() const { return static_cast<T*>(target_); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return target_ != nullptr; }
    bool operator==(const T* other) const { return target_ == other; }
};

}  // namespace platform
