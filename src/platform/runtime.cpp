/*
 * Holds the game's objects and drives them through each frame: input, a requested scene load,
 * start hooks, fixed physics steps, frame ticks, routines, drawing and removal. Objects are found
 * through name and tag indexes and visited through lists of those with hooks or widgets, all
 * sorted by serial, which is creation order. Destroying only marks an object; removeDestroyed()
 * later takes it out of every list and frees it, so pointers held during a pass stay good.
 * Creation hooks are queued and run by runPendingCreations(), which waits while a scene or a
 * template is still being built.
 */
#include "platform/runtime.h"

#include <cmath>

#include <algorithm>

#include "platform/ads.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/settings.h"
#include "platform/widgets.h"

namespace platform {

// Silent sound and empty ads are put in from the start, so later code uses audio_ and ads_ without
// a null test; the setters below refuse null to keep it that way.
Runtime::Runtime()
    : physics_(std::make_unique<PhysicsWorld>()),
      audio_(std::make_unique<SilentAudio>()),
      ads_(std::make_unique<NoAds>()) {}

// Goes through the normal removal instead of leaving objects_ to its own destructor: components
// leave the world while the hierarchy is whole and physics_ and audio_ still exist, and the
// objects are freed last made first.
Runtime::~Runtime() {
    for (auto& object : objects_) {
        markDestroyed(*object);
    }
    removeDestroyed();
}

void Runtime::setAdService(std::unique_ptr<AdService> ads) {
    if (ads) {
        ads_ = std::move(ads);
    }
}

void Runtime::setAudioOutput(std::unique_ptr<AudioOutput> audio) {
    if (!audio) {
        return;
    }
    audio->setMuted(audio_->muted());
    // An output opened mid-game (the browser's, at the player's first touch)
    // takes up the loops already playing: the menus' music starts then.
    std::vector<const AudioSource*> looping;
    // Only loops are carried over; a one-shot sound under way is not started again. The list is
    // made while the old output still exists, because the assignment to audio_ destroys it.
    for (const AudioSource* source : findComponents<AudioSource>()) {
        if (source->loop && source->isPlaying()) {
            looping.push_back(source);
        }
    }
    audio_ = std::move(audio);
    for (const AudioSource* source : looping) {
        audio_->play(source->sourceId(), source->clip, source->volume, true);
    }
}

// ---------------------------------------------------------------------------
// Scenes

void Runtime::registerScene(std::string name, SceneBuilder builder) {
    // Registering a name a second time replaces its builder.
    scenes_[std::move(name)] = std::move(builder);
}

bool Runtime::hasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

std::vector<std::string> Runtime::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& entry : scenes_) {
        names.push_back(entry.first);
    }
    return names;
}

// Only notes the request: frame() carries it out after input, so the caller's own objects live on
// until then. A later valid request replaces an earlier one, and an unknown name leaves an earlier
// request standing.
void Runtime::loadScene(std::string name) {
    if (!hasScene(name)) {
        debugLog().write("Scene '" + name + "' is not known; staying on '" + activeScene_ + "'");
        return;
    }
    pendingScene_ = std::move(name);
    loadRequested_ = true;
}

void Runtime::performSceneLoad() {
    // The request is cleared and its name copied before anything else runs, so that a loadScene()
    // call from the builder or from a hook below is kept as a new request for the next frame.
    loadRequested_ = false;
    const std::string name = pendingScene_;
    pendingScene_.clear();
    auto builder = scenes_.find(name);
    if (builder == scenes_.end()) {
        return;
    }
    ++scenesLoaded_;
    // The player's sound switch, as the settings file has it for this run.
    audio_->setMuted(!Settings::current().soundOn());
    // A replay goes with the scene it belongs to.
    replayPicture_ = nullptr;
    // Everything but the survivors goes now, before the new scene is built.
    for (auto& object : objects_) {
        if (!object->survivesLoads_) {
            markDestroyed(*object);
        }
    }
    removeDestroyed();
    // A press begun in the old scene ends here, even one on a survivor: no drag or click carries
    // over into the new scene.
    pressedObject_ = nullptr;
    dragging_ = false;

    activeScene_ = name;
    // Holds creation hooks back while the builder runs, so the first onCreate already finds the
    // whole scene. It is a counter, not a flag, because the builder may call instantiate(), which
    // raises it again.
    ++deferCreation_;
    builder->second(*this);
    --deferCreation_;
    runPendingCreations();

    // Scene-loaded events reach every live behaviour, survivors included.
    forEachBehaviour([&](Behaviour& behaviour) {
        // A behaviour hears of a load only once its onCreate has run.
        if (behaviour.created_) {
            behaviour.onSceneLoaded(name);
        }
    });
    runPendingCreations();
}

// ---------------------------------------------------------------------------
// Objects

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
    // Serials only grow and new objects go at the end, so objects_ is in creation order, the same
    // order that the indexes are sorted by.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextSerial_++));
    GameObject& object = *objects_.back();
    indexName(object);
    if (parent) {
        object.transform().setParent(parent, false);
    }
    return object;
}

GameObject& Runtime::instantiate(const ObjectTemplate& objectTemplate, Vec3 position, Quat rotation) {
    // The template's hooks wait until position and rotation are set, so onCreate sees the object
    // in its place. Only the outermost call runs them: inside a scene builder or another template
    // the counter is still above zero afterwards, and the hooks wait for that one to finish.
    ++deferCreation_;
    GameObject& object = objectTemplate(*this);
    object.transform().setPosition(position);
    object.transform().setRotation(rotation);
    --deferCreation_;
    if (deferCreation_ == 0) {
        runPendingCreations();
    }
    return object;
}

void Runtime::destroy(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    // Marked before its children, so a repeated call returns at once. The object itself stays
    // allocated until removeDestroyed(), which lets a handler destroy its own object and still
    // return normally.
    markDestroyed(object);
    // Its routines end now; its components leave the world at the end of the frame.
    for (Behaviour* behaviour : object.behaviours_) {
        behaviour->stopAllRoutines();
    }
    // A copy, so that nothing done on the way down can change the list being walked.
    const std::vector<GameObject*> children = object.transform().children();
    for (GameObject* child : children) {
        destroy(*child);
    }
}

// A scene load looks at each object's own mark and not at its parents, so the whole branch below
// has to be marked as well.
void Runtime::keepAcrossLoads(GameObject& object) {
    object.survivesLoads_ = true;
    for (GameObject* child : object.transform().children()) {
        keepAcrossLoads(*child);
    }
}

// The list under a name is in creation order, so among objects of the same name the oldest live,
// active one is returned. Null when there is none.
GameObject* Runtime::find(std::string_view name) const {
    auto found = byName_.find(name);
    if (found != byName_.end()) {
        for (GameObject* object : found->second) {
            if (!object->destroyed_ && object->activeInHierarchy()) {
                return object;
            }
        }
    }
    return nullptr;
}

GameObject* Runtime::findIncludingInactive(std::string_view name) const {
    auto found = byName_.find(name);
    if (found != byName_.end()) {
        for (GameObject* object : found->second) {
            if (!object->destroyed_) {
                return object;
            }
        }
    }
    return nullptr;
}

namespace {

bool madeBefore(const GameObject* a, const GameObject* b) {
    return a->serial() < b->serial();
}

// The place is found by serial, so an object that gains hooks or widgets late still lands among
// its age group instead of at the end. The list must not hold the object already: nothing here
// tests for it, and a second entry would have it visited twice.
void insertInCreationOrder(std::vector<GameObject*>& list, GameObject& object) {
    list.insert(std::upper_bound(list.begin(), list.end(), &object, madeBefore), &object);
}

void eraseFrom(std::vector<GameObject*>& list, GameObject& object) {
    list.erase(std::remove(list.begin(), list.end(), &object), list.end());
}

}  // namespace

void Runtime::indexName(GameObject& object) {
    insertInCreationOrder(byName_[object.name()], object);
    insertInCreationOrder(byTag_[object.tag()], object);
}

namespace {

// Moves an object from one key of an index to another, keeping creation order.
void moveInIndex(NameIndex& index, GameObject& object, const std::string& from, const std::string& to) {
    // `from` must be the key the object is filed under now, or its old entry stays behind. A list
    // left empty is dropped with its key, so names once used do not pile up in the index.
    if (auto found = index.find(from); found != index.end()) {
        eraseFrom(found->second, object);
        if (found->second.empty()) {
            index.erase(found);
        }
    }
    insertInCreationOrder(index[to], object);
}

}  // namespace

void Runtime::retagged(GameObject& object, const std::string& from, const std::string& to) {
    moveInIndex(byTag_, object, from, to);
}

void Runtime::renamed(GameObject& object, const std::string& from, const std::string& to) {
    moveInIndex(byName_, object, from, to);
}

void Runtime::gainedHooks(GameObject& object) {
    insertInCreationOrder(withHooks_, object);
    // The count tells a pass under way that positions in the list have shifted;
    // forEachBehaviourIn() compares it after each object and finds its place again.
    ++withHooksChanges_;
}

void Runtime::gainedWidgets(GameObject& object) {
    insertInCreationOrder(withWidgets_, object);
}

// Sets marks only. The second one lets removeDestroyed() return at once in frames where nothing
// was destroyed.
void Runtime::markDestroyed(GameObject& object) {
    object.destroyed_ = true;
    anyDestroyed_ = true;
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
    auto found = byTag_.find(tag);
    if (found != byTag_.end()) {
        for (GameObject* object : found->second) {
            if (!object->destroyed_ && object->activeInHierarchy()) {
                return object;
            }
        }
    }
    return nullptr;
}

// Returns a list of its own, in creation order, so a caller may destroy or retag objects while
// walking it.
std::vector<GameObject*> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    if (auto entry = byTag_.find(tag); entry != byTag_.end()) {
        for (GameObject* object : entry->second) {
            if (!object->destroyed_ && object->activeInHierarchy()) {
                found.push_back(object);
            }
        }
    }
    return found;
}

// Unlike the searches by name and tag, this includes objects that are switched off.
std::vector<GameObject*> Runtime::objects() const {
    std::vector<GameObject*> live;
    live.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (!object->destroyed_) {
            live.push_back(object.get());
        }
    }
    return live;
}

void Runtime::registerCreated(GameObject& object) {
    // An object may be reported several times before the queue is run; one entry is enough, since
    // the run goes over all its behaviours.
    if (std::find(pendingCreation_.begin(), pendingCreation_.end(), &object) == pendingCreation_.end()) {
        pendingCreation_.push_back(&object);
    }
}

// An object still switched off when the queue ran was passed over and dropped from it. Switching
// it on queues it again, and its onCreate hooks run now unless a scene or template is being built.
void Runtime::objectActivated(GameObject& object) {
    registerCreated(object);
    if (deferCreation_ == 0) {
        runPendingCreations();
    }
}

void Runtime::runPendingCreations() {
    if (deferCreation_ > 0) {
        return;
    }
    // Creation hooks may make or switch on more objects; those join the list.
    for (std::size_t i = 0; i < pendingCreation_.size(); ++i) {
        // Read by index at each turn, because a hook that adds to the queue can move the vector's
        // storage.
        GameObject* object = pendingCreation_[i];
        if (object->destroyed_ || !object->activeInHierarchy()) {
            continue;
        }
        for (std::size_t c = 0; c < object->behaviours_.size(); ++c) {
            Behaviour* behaviour = object->behaviours_[c];
            if (!behaviour->created_) {
                // Set before the hook is called: onCreate may instantiate something, which runs
                // this queue again from the start and meets this same behaviour.
                behaviour->created_ = true;
                behaviour->awaitingStart_ = true;
                awaitingStart_.push_back(behaviour);
                behaviour->onCreate();
                // The hook may have destroyed or switched off its own object. The behaviours after
                // it then stay uncreated, until the object is switched on again if it was only
                // switched off.
                if (object->destroyed_ || !object->activeInHierarchy()) {
                    break;
                }
            }
        }
    }
    // When a hook caused an inner run, that run has handled the rest and emptied the queue; the
    // outer loop then ends at its size test.
    pendingCreation_.clear();
}

bool Runtime::deliversTo(const GameObject& object) const {
    return !object.destroyed_ && object.activeInHierarchy();
}

template <class Function>
void Runtime::forEachBehaviour(Function&& function) {
    forEachBehaviourIn(withHooks_, nullptr, function);
}

bool Runtime::lacksTick(const Behaviour& behaviour, bool frame) {
    return frame ? behaviour.noFrameTick_ : behaviour.noPhysicsTick_;
}

// The first work given under a key stays and later ones are ignored, so a caller may register at
// every use without running twice a frame.
void Runtime::addFrameWork(std::string_view key, std::function<void()> work) {
    for (const auto& entry : frameWork_) {
        if (entry.first == key) {
            return;
        }
    }
    frameWork_.emplace_back(std::string(key), std::move(work));
}

void Runtime::remakeTickList(TickList& list) {
    list.objects.clear();
    for (GameObject* object : withHooks_) {
        // One behaviour with this kind of tick is enough to keep the object; runTicks() leaves out
        // the others one by one. Going through withHooks_ in order keeps the list in creation
        // order, which the search in forEachBehaviourIn() relies on.
        if (std::any_of(object->behaviours_.begin(), object->behaviours_.end(),
                        [&](const Behaviour* behaviour) { return !lacksTick(*behaviour, list.frame); })) {
            list.objects.push_back(object);
        }
    }
    list.madeAt = hookVersion();
    list.stale = false;
}

template <class Tick>
void Runtime::runTicks(TickList& list, Tick&& tick) {
    // The list is kept from pass to pass and made again only after a change, so objects without
    // this tick cost nothing in a normal pass.
    if (list.stale || list.madeAt != hookVersion()) {
        remakeTickList(list);
    }
    forEachBehaviourIn(list.objects, &list, [&](Behaviour& behaviour) {
        // No tick comes before onStart. Start hooks run once a frame, ahead of the fixed steps, so
        // a behaviour created during the ticks gets its first one in the next frame.
        if (behaviour.started_ && behaviour.enabled() && !lacksTick(behaviour, list.frame)) {
            tick(behaviour);
            // Asked again after the call, because the mark for having no tick may be set while the
            // tick runs.
            if (lacksTick(behaviour, list.frame)) {
                list.stale = true;  // the next pass leaves it out
            }
        }
    });
}

template <class Function>
void Runtime::forEachBehaviourIn(std::vector<GameObject*>& objects, TickList* list, Function&& function) {
    // Objects made during the pass wait for the next one. Only objects with hooks
    // are visited, in creation order; an older object that gains a behaviour during
    // the pass is reached if it lies ahead.
    const std::uint64_t lastSerial = nextSerial_ - 1;
    const auto version = [&] { return list ? hookVersion() : withHooksChanges_; };
    std::uint64_t changes = version();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* object = objects[i];
        // The list is sorted by serial, so everything from here on was made during the pass too.
        if (object->serial() > lastSerial) {
            break;
        }
        if (!deliversTo(*object)) {
            continue;
        }
        const std::uint64_t serial = object->serial();
        // The count is taken before the calls, so a behaviour added to this object meanwhile waits
        // for the next pass; the second test in the loop covers a list that has grown shorter.
        const std::size_t behaviours = object->behaviours_.size();
        for (std::size_t c = 0; c < behaviours && c < object->behaviours_.size(); ++c) {
            function(*object->behaviours_[c]);
            if (!deliversTo(*object)) {
                break;
            }
        }
        if (changes != version()) {
            // The list changed under the pass: go on after this object's place.
            changes = version();
            if (list) {
                remakeTickList(*list);
            }
            // Finds the first object with a greater serial and steps back one, since the loop adds
            // one. With serials 3, 5, 7, 9 and the pass at 7, an object 4 that gains hooks makes
            // the list 3, 4, 5, 7, 9: the search gives index 4, i becomes 3, and the loop goes on
            // with 9. If nothing at or before this serial is left, i wraps below zero and the
            // loop's increment brings it back to 0.
            i = static_cast<std::size_t>(std::upper_bound(objects.begin(), objects.end(), serial,
                                                          [](std::uint64_t wanted, const GameObject* other) {
                                                              return wanted < other->serial();
                                                          }) -
                                         objects.begin()) -
                1;
        }
    }
}

void Runtime::removeDestroyed() {
    if (!anyDestroyed_) {
        return;
    }
    anyDestroyed_ = false;
    // First take every going object out of the world, while the hierarchy is whole.
    for (auto& object : objects_) {
        if (object->destroyed_) {
            // Without this the next pointer event would go to a freed object.
            if (pressedObject_ == object.get()) {
                pressedObject_ = nullptr;
                dragging_ = false;
            }
            for (const auto& component : object->components_) {
                component->onActivityChanged(false);
            }
        }
    }
    // Then cut them out of the hierarchy.
    noteHierarchyChanged();
    for (auto& object : objects_) {
        if (!object->destroyed_) {
            continue;
        }
        // Only a parent that stays needs its list of children mended; one that is going has its
        // whole list cleared below.
        if (GameObject* parent = object->transform_.parent_; parent && !parent->destroyed_) {
            auto& siblings = parent->transform_.children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), object.get()), siblings.end());
        }
        object->transform_.parent_ = nullptr;
        object->transform_.children_.clear();
    }
    pendingCreation_.erase(std::remove_if(pendingCreation_.begin(), pendingCreation_.end(),
                                          [](GameObject* object) { return object->destroyed_; }),
                           pendingCreation_.end());
    // From here on every list of bare pointers drops the going objects. This has to be done before
    // any of them is freed, because the test reads the object's own mark.
    const auto going = [](const GameObject* object) { return object->destroyed_; };
    withHooks_.erase(std::remove_if(withHooks_.begin(), withHooks_.end(), going), withHooks_.end());
    ++withHooksChanges_;
    withWidgets_.erase(std::remove_if(withWidgets_.begin(), withWidgets_.end(), going), withWidgets_.end());
    for (auto* index : {&byName_, &byTag_}) {
        for (auto entry = index->begin(); entry != index->end();) {
            auto& list = entry->second;
            list.erase(std::remove_if(list.begin(), list.end(), going), list.end());
            // Erasing gives the next entry, so the loop steps on by itself only when the list is
            // kept.
            entry = list.empty() ? index->erase(entry) : std::next(entry);
        }
    }
    // Last made, first gone.
    for (std::size_t i = objects_.size(); i-- > 0;) {
        // Freed in place, leaving an empty slot, so the positions still to be visited do not
        // shift. The slots are closed up afterwards in one go, which keeps creation order.
        if (objects_[i]->destroyed_) {
            objects_[i].reset();
        }
    }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

// ---------------------------------------------------------------------------
// Cameras

std::vector<Camera*> Runtime::enabledCameras() const {
    std::vector<Camera*> cameras;
    for (const auto& object : objects_) {
        if (!deliversTo(*object)) {
            continue;
        }
        for (Camera* camera : object->getComponents<Camera>()) {
            if (camera->enabled) {
                cameras.push_back(camera);
            }
        }
    }
    // Lowest depth first. The sort is stable, so cameras of equal depth stay in creation order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Runtime::mainCamera() const {
    Camera* first = nullptr;
    for (const auto& object : objects_) {
        if (!deliversTo(*object)) {
            continue;
        }
        for (Camera* camera : object->getComponents<Camera>()) {
            if (!camera->enabled) {
                continue;
            }
            // A tagged camera wins even over older ones. Without one, the first enabled camera in
            // creation order is used, and null means that there is none.
            if (object->tag() == "MainCamera") {
                return camera;
            }
            if (!first) {
                first = camera;
            }
        }
    }
    return first;
}

// ---------------------------------------------------------------------------
// Input: pointer events become widget events.

Widget* Runtime::widgetAt(Vec2 position) const {
    // The last one made in the highest layer that has one there.
    Widget* found = nullptr;
    // Going from newest to oldest and replacing only on a strictly higher layer makes the newest
    // win a tie. With widgets made in layers 2, 1, 2, the last is found first, the middle one is
    // lower, and the oldest is not higher. The layer is compared first, which spares the other
    // tests for widgets that could not win.
    for (std::size_t i = withWidgets_.size(); i-- > 0;) {
        const GameObject& object = *withWidgets_[i];
        if (!deliversTo(object)) {
            continue;
        }
        const auto& widgets = object.widgets_;
        for (std::size_t w = widgets.size(); w-- > 0;) {
            if ((!found || widgets[w]->layer > found->layer) && widgets[w]->receivesPointer() &&
                widgets[w]->screenRect().contains(position)) {
                found = widgets[w];
            }
        }
    }
    return found;
}

// `kind` is 0 for the beginning of a drag, 1 for a move and 2 for its end.
void Runtime::sendDrag(GameObject& object, int kind, Vec2 position) {
    for (std::size_t c = 0; c < object.behaviours_.size(); ++c) {
        Behaviour* behaviour = object.behaviours_[c];
        // Tested anew for each behaviour, since the handler before it may have disabled this one
        // or destroyed the object.
        if (!behaviour->created_ || !behaviour->enabled() || !deliversTo(object)) {
            continue;
        }
        if (kind == 0) {
            behaviour->onBeginDrag(position);
        } else if (kind == 1) {
            behaviour->onDrag(position);
        } else {
            behaviour->onEndDrag(position);
        }
    }
}

void Runtime::processInput() {
    input_.pressedKeys_.clear();
    // Keys queued since the last frame become this frame's presses, and the queue takes over the
    // list just emptied. A press is therefore seen for exactly one frame.
    input_.pressedKeys_.swap(input_.queuedPresses_);
    input_.pointerPressed_ = false;
    for (const PointerEvent& event : input_.takeQueued()) {
        // No screen reports a point that is not a number; it would reach the
        // sliders and the swipe as NaN.
        if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) {
            continue;
        }
        // The moment the event happened, not the moment it is handled: at 12.0 s an event of age
        // 0.25 counts as 11.75 s. A negative age counts as zero, so no event lies in the future.
        inputClock_ = time_.unscaledTime() - std::max(0.0f, event.age);
        if (event.phase == PointerPhase::Down &&
            (inputClock_ < pressesIgnoredUntil_ || time_.frameCount() <= pressesIgnoredThroughFrame_)) {
            // The finger is remembered, so that its moves and its release are dropped along with
            // the press. Its Up takes it off the list, and its next press counts again.
            ignoredFingers_.insert(event.finger);
            continue;
        }
        if (ignoredFingers_.count(event.finger) > 0) {
            if (event.phase == PointerPhase::Up) {
                ignoredFingers_.erase(event.finger);
            }
            continue;
        }
        if (!input_.multiTouch_ && event.finger != 0) {
            // One finger is followed: the first down, until a second lands while the first only
            // rests (a thumb holding the phone, on no control and dragging nothing); the second
            // is followed from then on, and the resting one is ignored.
            const bool firstRests = !dragging_ && !dynamic_cast<Button*>(pressedWidget_) &&
                                    !dynamic_cast<Slider*>(pressedWidget_);
            if (event.phase == PointerPhase::Down &&
                (input_.followedFinger_ < 0 || (event.finger != input_.followedFinger_ && firstRests))) {
                input_.followedFinger_ = event.finger;
                // The new finger starts with no press of its own; whatever the resting one lay on
                // is let go without a click.
                pressedObject_ = nullptr;
                pressedWidget_ = nullptr;
            } else if (event.finger != input_.followedFinger_) {
                // Dropped before the pointer position is set, so other fingers do not make the
                // pointer jump.
                continue;
            }
        }
        input_.pointerPosition_ = event.position;
        switch (event.phase) {
            case PointerPhase::Down: {
                input_.pointerDown_ = true;
                input_.pointerPressed_ = true;
                pressPosition_ = event.position;
                dragging_ = false;
                Widget* widget = widgetAt(event.position);
                // A stopped clock stops play: drag surfaces (the swipe, the pitch marker)
                // take no press while paused, so nothing begun then lands at the resume.
                if (dynamic_cast<DragSurface*>(widget) && time_.timeScale() <= 0) {
                    widget = nullptr;
                }
                pressedObject_ = widget ? &widget->gameObject() : nullptr;
                pressedWidget_ = widget;
                // A slider jumps to the touched point at the press itself and then follows each
                // move, with no threshold as for a drag.
                if (auto* slider = dynamic_cast<Slider*>(widget); slider && slider->interactable) {
                    slider->setValue(slider->valueAt(event.position));
                }
                break;
            }
            case PointerPhase::Move: {
                // A press that began on nothing stays without effect until it is let go, even when
                // it moves over a widget.
                if (!pressedObject_ || !deliversTo(*pressedObject_)) {
                    break;
                }
                if (auto* slider = dynamic_cast<Slider*>(pressedWidget_); slider && slider->interactable) {
                    slider->setValue(slider->valueAt(event.position));
                } else if (auto* surface = dynamic_cast<DragSurface*>(pressedWidget_)) {
                    if (time_.timeScale() <= 0) {
                        // Paused mid-drag: that drag is over.
                        pressedObject_ = nullptr;
                        pressedWidget_ = nullptr;
                        dragging_ = false;
                        break;
                    }
                    if (!dragging_ &&
                        glm::length(event.position - pressPosition_) >= surface->dragThreshold) {
                        dragging_ = true;
                        // The drag begins at the point of the press, and the move that set it off
                        // follows at once. With a threshold of 10, a press at (100, 100) and a
                        // move to (106, 108) are exactly 10 apart: begin gets (100, 100), then
                        // drag gets (106, 108).
                        sendDrag(*pressedObject_, 0, pressPosition_);
                    }
                    if (dragging_ && pressedObject_) {
                        sendDrag(*pressedObject_, 1, event.position);
                    }
                }
                break;
            }
            case PointerPhase::Up: {
                input_.pointerDown_ = false;
                // Frees the place, so that the next finger to land can be followed.
                if (event.finger == input_.followedFinger_) {
                    input_.followedFinger_ = -1;
                }
                if (pressedObject_ && deliversTo(*pressedObject_)) {
                    // Asking widgetAt() again as well means that a widget which has come to lie
                    // over the button since the press stops the click. Only a click that the
                    // button accepts is counted.
                    if (auto* button = dynamic_cast<Button*>(pressedWidget_)) {
                        // A press counts when it is let go over the same button.
                        if (button->screenRect().contains(event.position) &&
                            widgetAt(event.position) == button && button->click()) {
                            ++clicksHandled_;
                        }
                    } else if (dragging_) {
                        // The end is sent only for a drag that had begun; a press that stayed
                        // under the threshold ends without any drag event.
                        sendDrag(*pressedObject_, 2, event.position);
                    }
                }
                // Cleared whatever happened above, also when the object was switched off in the
                // meantime.
                pressedObject_ = nullptr;
                pressedWidget_ = nullptr;
                dragging_ = false;
                break;
            }
        }
        // A handler may have asked for anything; objects it made start now.
        runPendingCreations();
    }
    // Outside input handling (a card closing by itself in a frame tick), the frame's own time.
    inputClock_ = time_.unscaledTime();
}

// ---------------------------------------------------------------------------
// The frame

void Runtime::frame(float realSeconds) {
    // A clock that jumped back, or a frame time that is not a number at all, is
    // no time; a frame time without end is the longest frame (NaN would stick in game time for good).
    if (std::isnan(realSeconds) || realSeconds < 0) {
        realSeconds = 0;
    } else if (std::isinf(realSeconds)) {
        realSeconds = Time::kMaximumFrameTime;
    }
    time_.unscaledFrameDelta_ = realSeconds;
    // Unscaled time takes the whole frame, however long. Game time takes at most the longest
    // frame, times the time scale, so at scale 0 it stands still while unscaled time runs on.
    time_.unscaledTime_ += realSeconds;
    const float scaled = std::min(realSeconds, Time::kMaximumFrameTime) * time_.timeScale_;
    time_.frameDelta_ = scaled;

    // 1. Input.
    processInput();
    // 2. A requested scene load.
    if (loadRequested_) {
        // After input, so a click that asks for a scene gets it in the same frame; before the
        // start hooks, so the new scene's behaviours start in this frame too.
        performSceneLoad();
    }
    runPendingCreations();
    // 3. First-frame hooks.
    runStartHooks();
    // 4. Fixed steps.
    time_.accumulator_ += scaled;
    int steps = 0;
    const double fixed = time_.fixedDeltaTime_;
    // Game time is paid out in whole steps and the rest is kept. With a step of 0.02 and a frame
    // of 0.05, two steps run and 0.01 waits for the next frame. The small tolerance lets a step
    // run when rounding has left the sum a hair short.
    while (time_.accumulator_ + 1e-9 >= fixed && steps < Time::kMaximumStepsPerFrame) {
        time_.accumulator_ -= fixed;
        time_.fixedTime_ += fixed;
        time_.inFixedStep_ = true;
        fixedStep();
        time_.inFixedStep_ = false;
        ++steps;
    }
    if (steps == Time::kMaximumStepsPerFrame) {
        time_.accumulator_ = 0;  // a backlog is dropped, not run later in a burst
    }
    lastFrameSteps_ = steps;
    // Moves on after the fixed steps and before the routines, which compare their waits with it.
    time_.time_ += scaled;
    // 5. Frame ticks, then animation.
    frameTicks();
    // 6. Timed routines.
    resumeRoutines();
    // Objects made by routines get their onCreate before the frame is drawn.
    runPendingCreations();
    // 7. Drawing.
    if (drawer_) {
        drawer_->drawFrame(*this);
    }
    // 8. Removal of destroyed objects.
    removeDestroyed();
    ++time_.frameCount_;
}

// Both lists hold bare pointers, so a behaviour must be taken off them before it is freed.
void Runtime::forgetBehaviour(Behaviour& behaviour) {
    for (auto* list : {&awaitingStart_, &routineHolders_}) {
        list->erase(std::remove(list->begin(), list->end(), &behaviour), list->end());
    }
    behaviour.awaitingStart_ = behaviour.holdsRoutines_ = false;
}

void Runtime::runStartHooks() {
    // Started ones leave the list; with none left that could start now (all
    // disabled or switched off), the pass over every object is not needed.
    awaitingStart_.erase(std::remove_if(awaitingStart_.begin(), awaitingStart_.end(),
                                        [](Behaviour* behaviour) {
                                            // A behaviour that is disabled or switched off stays
                                            // on the list, so it still gets its onStart in the
                                            // first frame in which it is ready.
                                            if (behaviour->started_) {
                                                behaviour->awaitingStart_ = false;
                                                return true;
                                            }
                                            return false;
                                        }),
                         awaitingStart_.end());
    const bool anyReady = std::any_of(
        awaitingStart_.begin(), awaitingStart_.end(),
        [&](Behaviour* behaviour) { return behaviour->enabled() && deliversTo(behaviour->gameObject()); });
    if (!anyReady) {
        return;
    }
    // Goes over the objects and not over awaitingStart_, which gives creation order and leaves
    // that list free to grow while hooks create things. Objects made by an onStart are started in
    // the next frame.
    forEachBehaviour([](Behaviour& behaviour) {
        if (behaviour.created_ && !behaviour.started_ && behaviour.enabled()) {
            behaviour.started_ = true;
            behaviour.onStart();
        }
    });
    runPendingCreations();
}

void Runtime::fixedStep() {
    // Runs ahead of the world's step, so what onPhysics sets on a body counts in this very step.
    // The events sent afterwards tell what the step led to.
    runTicks(physicsTicks_, [](Behaviour& behaviour) { behaviour.onPhysics(); });
    runPendingCreations();
    physics_->step(time_.fixedDeltaTime_);
    dispatchPhysicsEvents();
    runPendingCreations();
}

void Runtime::dispatchPhysicsEvents() {
    // Tells one side of an event to all of its object's behaviours. It is called twice for each
    // event with the sides exchanged; `ownIsFirst` says which side is being told, because the
    // normal is stored for the first.
    const auto deliver = [&](Collider& own, Collider& other, const PhysicsEvent& event, bool ownIsFirst) {
        GameObject& object = own.gameObject();
        if (!deliversTo(object)) {
            return;
        }
        for (std::size_t c = 0; c < object.behaviours_.size(); ++c) {
            Behaviour* behaviour = object.behaviours_[c];
            if (!behaviour->created_ || !behaviour->enabled()) {
                continue;
            }
            switch (event.kind) {
                case PhysicsEvent::Kind::CollisionEnter: {
                    Collision collision{&other.gameObject(),
                                        &other,
                                        &own,
                                        event.point,
                                        ownIsFirst ? event.normal : -event.normal,
                                        Vec3(0.0f)};
                    const RigidBody* ownBody = own.attachedBody();
                    const RigidBody* otherBody = other.attachedBody();
                    // Own velocity less the other's, where a collider without a body counts as
                    // still. A body moving at (0, 0, -30) into a fixed wall is told (0, 0, -30),
                    // and the wall is told (0, 0, 30). Both are read at delivery, after the step,
                    // so a handler that changes a velocity alters what is told next.
                    collision.relativeVelocity = (ownBody ? ownBody->velocity() : Vec3(0.0f)) -
                                                 (otherBody ? otherBody->velocity() : Vec3(0.0f));
                    behaviour->onCollisionEnter(collision);
                    break;
                }
                case PhysicsEvent::Kind::TriggerEnter:
                    behaviour->onTriggerEnter(other);
                    break;
                case PhysicsEvent::Kind::TriggerStay:
                    behaviour->onTriggerStay(other);
                    break;
                case PhysicsEvent::Kind::TriggerExit:
                    behaviour->onTriggerExit(other);
                    break;
            }
            // A handler may destroy or switch off its own object; the behaviours after it then
            // hear nothing more of this event.
            if (!deliversTo(object)) {
                return;
            }
        }
    };
    // Copy: a handler may switch colliders, which changes what the world holds.
    const std::vector<PhysicsEvent> events = physics_->events();
    for (const PhysicsEvent& event : events) {
        // Events name colliders by id, so one that has gone since the step is found as null and
        // the event is passed over.
        Collider* first = physics_->colliderById(event.first);
        Collider* second = physics_->colliderById(event.second);
        if (!first || !second) {
            continue;
        }
        deliver(*first, *second, event, true);
        // The first handler may have destroyed the second collider's object; it is
        // still there until the end of the frame, and deliver() skips it.
        first = physics_->colliderById(event.first);
        second = physics_->colliderById(event.second);
        if (first && second) {
            deliver(*second, *first, event, false);
        }
    }
}

void Runtime::frameTicks() {
    // This work comes before every onFrame and also runs while the game is paused.
    for (std::size_t i = 0; i < frameWork_.size(); ++i) {
        frameWork_[i].second();
    }
    runTicks(frameTicks_, [](Behaviour& behaviour) { behaviour.onFrame(); });
    runPendingCreations();
    // Animation stands still when no game time passes. It comes after the ticks, so an animation
    // changed in onFrame already moves on in this frame.
    if (time_.frameDelta_ > 0) {
        const std::size_t count = withHooks_.size();
        for (std::size_t i = 0; i < count && i < withHooks_.size(); ++i) {
            GameObject& object = *withHooks_[i];
            if (!deliversTo(object)) {
                continue;
            }
            for (std::size_t a = 0; a < object.animators_.size(); ++a) {
                object.animators_[a]->update(time_.frameDelta_);
            }
        }
    }
}

void Runtime::resumeRoutines() {
    const double now = time_.time_;
    // In creation order of the objects, then their behaviours' order, as a pass over
    // every object would go: a routine started on a later behaviour meanwhile is
    // reached in this pass, one on an object made meanwhile waits for the next.
    const std::uint64_t lastSerial = nextSerial_ - 1;
    using Place = std::pair<std::uint64_t, std::size_t>;
    // Pairs compare by serial first and then by place in the object, which gives the order wanted
    // here.
    const auto placeOf = [](const Behaviour* behaviour) {
        return Place{behaviour->gameObject().serial(), behaviour->orderInObject_};
    };
    Place passed{0, 0};
    bool first = true;
    for (;;) {
        // Each round looks through the whole list again for the lowest place beyond the last one
        // handled, because resuming a routine can add holders to the list. With holders at (3, 0),
        // (3, 1) and (5, 0) and (3, 0) just passed, the next is (3, 1). The passed place only
        // moves forward, so no holder is resumed twice and the loop ends.
        Behaviour* next = nullptr;
        Place nextPlace{};
        for (Behaviour* holder : routineHolders_) {
            const Place place = placeOf(holder);
            if (place.first > lastSerial || (!first && place <= passed) || holder->routines_.empty()) {
                continue;
            }
            if (!next || place < nextPlace) {
                next = holder;
                nextPlace = place;
            }
        }
        if (!next) {
            break;
        }
        first = false;
        passed = nextPlace;
        GameObject& object = next->gameObject();
        if (!deliversTo(object)) {
            // The highest possible second number puts every behaviour of this object at or before
            // the passed place.
            passed.second = static_cast<std::size_t>(-1);  // the rest of this object too
            continue;
        }
        next->resumeRoutines(now);
        if (!deliversTo(object)) {
            passed.second = static_cast<std::size_t>(-1);
        }
    }
    // Holders with nothing left are taken off only after the loop, and their mark is cleared with
    // them, so mark and list stay in step.
    routineHolders_.erase(std::remove_if(routineHolders_.begin(), routineHolders_.end(),
                                         [](Behaviour* holder) {
                                             if (holder->routines_.empty()) {
                                                 holder->holdsRoutines_ = false;
                                                 return true;
                                             }
                                             return false;
                                         }),
                          routineHolders_.end());
}

}  // namespace platform
