#pragma once
// The scene runtime: objects of the active scene and the survivors of scene
// loads, the frame loop, time, physics, input and the services behaviours use.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/time.h"

namespace platform {

class AdService;
class AudioOutput;
class Camera;
class PhysicsWorld;
class Runtime;
class Widget;

using SceneBuilder = std::function<void(Runtime&)>;
// A stored object description copied at run time: builds one object (with any
// children) and returns it. Its creation hooks run once it returns.
using ObjectTemplate = std::function<GameObject&(Runtime&)>;

struct ReplayPicture;

// Whatever draws a frame (nothing when headless).
class FrameDrawer {
  public:
    virtual ~FrameDrawer() = default;
    virtual void drawFrame(Runtime& runtime) = 0;
};

// Objects by a name or tag, each list in creation order; looked up by any string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
};
using NameIndex = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- scenes ---
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // Asks for a scene; it is loaded at the start of the next frame, after the
    // current handler has returned. The last request made before then wins.
    void loadScene(std::string name);
    const std::string& activeSceneName() const { return activeScene_; }
    const std::string& pendingSceneName() const { return pendingScene_; }
    // Scene loads performed so far, so a reload of the same scene can be told apart.
    long scenesLoaded() const { return scenesLoaded_; }

    // Work done every frame just before the behaviours' frame ticks, for a part of
    // the game that looks after many objects at once. Added once per key, kept for
    // the runtime's life.
    void addFrameWork(std::string_view key, std::function<void()> work);

    // --- objects ---
    // A new active object at the origin (under `parent` if given).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A copy of a template object placed at `position` with `rotation`.
    GameObject& instantiate(const ObjectTemplate& objectTemplate, Vec3 position,
                            Quat rotation = Quat(1, 0, 0, 0));
    // Removes the object and its children at the end of the frame.
    void destroy(GameObject& object);
    // Keeps the object (and its children) through scene loads.
    void keepAcrossLoads(GameObject& object);
    // First live active object of that name / tag (creation order), or nullptr.
    GameObject* find(std::string_view name) const;
    GameObject* findIncludingInactive(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Every live object, in creation order.
    std::vector<GameObject*> objects() const;
    template <class T>
    T* findComponent() const {
        for (const auto& object : objects_) {
            if (!object->destroyed() && object->activeInHierarchy()) {
                if (T* component = object->getComponent<T>()) {
                    return component;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (!object->destroyed() && object->activeInHierarchy()) {
                for (T* component : object->getComponents<T>()) {
                    found.push_back(component);
                }
            }
        }
        return found;
    }

    // --- input ---
    // Presses that land in the next `seconds` of real time are let go unseen, with their
    // moves and release: a card that closes under a tap leaves no tap for the screen beneath.
    // Counted from the event being handled when called from a press's handler, so a stalled
    // frame does not shorten the moment.
    // And for the next two frames whatever their length: a page's events wait out a stalled
    // frame and arrive together after it.
    void ignorePressesFor(double seconds) {
        pressesIgnoredUntil_ = inputClock_ + seconds;
        pressesIgnoredThroughFrame_ = time_.frameCount() + 2;
    }

    // --- application ---
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- services ---
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    AudioOutput& audio() { return *audio_; }
    // Replaces the sound output (a silent one is there from the start).
    void setAudioOutput(std::unique_ptr<AudioOutput> audio);
    void setFrameDrawer(FrameDrawer* drawer) { drawer_ = drawer; }
    // Someone sees the frames: a frame drawer, or a window that draws them itself (the bots').
    bool presented() const { return drawer_ != nullptr || presented_; }
    void setPresented(bool presented) { presented_ = presented; }
    // While set, the picture shows this replay instead of the live scene (the widgets stay live).
    const ReplayPicture* replayPicture() const { return replayPicture_; }
    void setReplayPicture(const ReplayPicture* picture) { replayPicture_ = picture; }
    // The advertising service (NoAds, which never loads an ad, unless replaced).
    AdService& ads() { return *ads_; }
    void setAdService(std::unique_ptr<AdService> ads);
    // The enabled camera tagged "MainCamera" (or else the first enabled camera).
    Camera* mainCamera() const;
    std::vector<Camera*> enabledCameras() const;  // in drawing order (depth)
    // Size of the screen in logical units (widgets and cameras use it).
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // What the screen's edges lose to a notch or rounded corners (see Widget::placedOn).
    const Insets& safeInsets() const { return safeInsets_; }
    void setSafeInsets(const Insets& insets) { safeInsets_ = insets; }

    // --- the frame loop ---
    // One frame of `realSeconds` of wall time, in the fixed order: input, a
    // requested scene load, first-frame hooks, fixed steps, frame ticks and
    // animation, routines, drawing, removal of destroyed objects.
    void frame(float realSeconds);

    // The topmost shown widget that takes the pointer at `position`, or nullptr.
    Widget* widgetAt(Vec2 position) const;
    // Button presses whose handler ran, since the start.
    long clicksHandled() const { return clicksHandled_; }
    // Number of fixed steps the last frame ran.
    int lastFrameSteps() const { return lastFrameSteps_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    void forgetBehaviour(Behaviour& behaviour);
    void renamed(GameObject& object, const std::string& from, const std::string& to);
    void retagged(GameObject& object, const std::string& from, const std::string& to);
    void gainedHooks(GameObject& object);
    void gainedBehaviour() { ++behavioursAttached_; }
    void gainedWidgets(GameObject& object);
    void indexName(GameObject& object);
    void markDestroyed(GameObject& object);
    void performSceneLoad();
    void runPendingCreations();
    void runStartHooks();
    void fixedStep();
    void dispatchPhysicsEvents();
    void frameTicks();
    void resumeRoutines();
    void removeDestroyed();
    void processInput();
    void sendDrag(GameObject& object, int kind, Vec2 position);
    void registerCreated(GameObject& object);
    void objectActivated(GameObject& object);
    bool deliversTo(const GameObject& object) const;

    template <class Function>
    void forEachBehaviour(Function&& function);
    // Objects with a behaviour not yet known to lack one kind of tick (most have no
    // physics tick, and kit parts no frame tick): that pass visits these alone. Made
    // again when an object or behaviour comes or goes, or a behaviour turned out to
    // have no such tick.
    struct TickList {
        bool frame;  // the frame pass's list, or the fixed step's
        std::vector<GameObject*> objects;
        std::uint64_t madeAt = static_cast<std::uint64_t>(-1);
        bool stale = true;
    };
    // Calls `tick` on each started, enabled behaviour of the list that has the tick,
    // in the order of forEachBehaviour.
    template <class Tick>
    void runTicks(TickList& list, Tick&& tick);
    template <class Function>
    void forEachBehaviourIn(std::vector<GameObject*>& objects, TickList* list, Function&& function);
    void remakeTickList(TickList& list);
    static bool lacksTick(const Behaviour& behaviour, bool frame);
    std::uint64_t hookVersion() const { return withHooksChanges_ + behavioursAttached_; }

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    bool loadRequested_ = false;
    long scenesLoaded_ = 0;
    bool quitRequested_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Behaviours made but not yet started, and behaviours with routines: a frame
    // looks at these instead of at every object.
    std::vector<Behaviour*> awaitingStart_;
    std::vector<Behaviour*> routineHolders_;
    // Live objects by name, each list in creation order, for lookups by name.
    NameIndex byName_;
    NameIndex byTag_;
    // Objects with behaviours or animators, in creation order: the frame's passes
    // over hooks go through these alone. Changed counts edits made during a pass.
    std::vector<GameObject*> withHooks_;
    std::uint64_t withHooksChanges_ = 0;
    TickList physicsTicks_{false, {}};
    TickList frameTicks_{true, {}};
    std::vector<std::pair<std::string, std::function<void()>>> frameWork_;
    // Objects with widgets, in creation order: what a pointer can land on.
    std::vector<GameObject*> withWidgets_;
    std::uint64_t behavioursAttached_ = 0;
    bool anyDestroyed_ = false;  // some object awaits removal
    std::vector<GameObject*> pendingCreation_;
    int deferCreation_ = 0;
    std::uint64_t nextSerial_ = 1;

    Time time_;
    Input input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<AdService> ads_;
    FrameDrawer* drawer_ = nullptr;
    bool presented_ = false;
    const ReplayPicture* replayPicture_ = nullptr;
    Vec2 screenSize_{1280, 720};
    Insets safeInsets_;
    int lastFrameSteps_ = 0;

    // The widget the pointer went down on, and whether that press became a drag.
    GameObject* pressedObject_ = nullptr;
    Widget* pressedWidget_ = nullptr;
    double pressesIgnoredUntil_ = -1;
    long pressesIgnoredThroughFrame_ = -1;
    double inputClock_ = 0;         // real time of the event being handled, else of the frame
    std::set<int> ignoredFingers_;  // pressed while presses were ignored, until they lift
    Vec2 pressPosition_{0, 0};
    bool dragging_ = false;
    long clicksHandled_ = 0;
};

}  // namespace platform
