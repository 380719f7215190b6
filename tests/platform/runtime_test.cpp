// The scene runtime's contract: hook order across scene loads, load requests,
// survivors, destruction at the end of the frame, inactive objects, instance slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/harness.h"
#include "platform/widgets.h"

using platform::Behaviour;
using platform::GameObject;
using platform::Harness;
using platform::Runtime;

namespace {

// Shared by the Recorders of a test, so the order of hooks across objects can be read from one
// list. It outlives each test, hence the fixture empties it on both sides.
std::vector<std::string> journal;

// Writes "name:hook" for every hook it gets.
class Recorder : public Behaviour {
  public:
    explicit Recorder(std::string label) : label(std::move(label)) {}
    std::string label;
    // Ticks are counted and not journalled, so the exact journal comparisons hold however many
    // frames a load or a step runs.
    int frames = 0;
    int physicsTicks = 0;
    void onCreate() override { journal.push_back(label + ":create"); }
    void onStart() override { journal.push_back(label + ":start"); }
    void onFrame() override { ++frames; }
    void onPhysics() override { ++physicsTicks; }
    void onSceneLoaded(const std::string& scene) override { journal.push_back(label + ":loaded " + scene); }
};

// The first Keeper created claims the static slot and survives loads; a later one finds the slot
// taken and destroys its own object. The slot outlives a test's harness, so the next test can
// claim it only if it has emptied itself by then.
class Keeper : public Behaviour {
  public:
    static platform::InstanceSlot<Keeper> instance;
    int value = 0;
    void onCreate() override {
        if (!instance) {
            runtime().keepAcrossLoads(gameObject());
            instance = this;
        } else {
            runtime().destroy(gameObject());
        }
    }
};
platform::InstanceSlot<Keeper> Keeper::instance;

// Asks for two scenes in one handler: the last one must win.
class DoubleLoader : public Behaviour {
  public:
    void onStart() override {
        runtime().loadScene("second");
        runtime().loadScene("third");
    }
};

// Registers the scenes but loads none: a test picks its own with harness.load. GoogleTest builds a
// new fixture for each test, so the harness is new too and the registration has to be repeated
// here.
class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        journal.clear();
        Runtime& runtime = harness.runtime();
        // The label starts out equal to the object's name. Several tests count on this scene
        // holding exactly three objects: a, b and the keeper.
        runtime.registerScene("first", [](Runtime& r) {
            r.createObject("a").addComponent<Recorder>("a");
            r.createObject("b").addComponent<Recorder>("b");
            r.createObject("keeper").addComponent<Keeper>();
        });
        // Brings a keeper of its own, so loading it after "first" makes two Keepers meet.
        runtime.registerScene("second", [](Runtime& r) {
            r.createObject("c").addComponent<Recorder>("c");
            r.createObject("keeper").addComponent<Keeper>();
        });
        runtime.registerScene("third", [](Runtime& r) { r.createObject("d").addComponent<Recorder>("d"); });
        runtime.registerScene("loader",
                              [](Runtime& r) { r.createObject("loader").addComponent<DoubleLoader>(); });
    }
    void TearDown() override { journal.clear(); }
    Harness harness;
};

TEST_F(RuntimeTest, SceneLoadRunsCreationThenLoadedThenFirstFrame) {
    harness.load("first");
    // The hooks go phase by phase and not object by object: both creations, then both load
    // notices, then both starts. The starts are here already because load also runs a first frame.
    const std::vector<std::string> expected = {"a:create",       "b:create", "a:loaded first",
                                               "b:loaded first", "a:start",  "b:start"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(harness.runtime().activeSceneName(), "first");

    journal.clear();
    // Only the journal label changes. Lookup goes by the object's name, so find("a") still works
    // here and after the second load.
    harness.runtime().find("a")->getComponent<Recorder>()->label = "survivor";
    harness.runtime().keepAcrossLoads(*harness.runtime().find("a"));
    harness.load("second");
    // The survivor hears of the load too, after the new scene's creation hooks.
    const std::vector<std::string> second = {"c:create", "survivor:loaded second", "c:loaded second",
                                             "c:start"};
    // The survivor has neither a second create nor a second start. The keepers write nothing to
    // the journal, so they do not show in this list.
    EXPECT_EQ(journal, second);
    EXPECT_EQ(harness.runtime().find("b"), nullptr);
    ASSERT_NE(harness.runtime().find("a"), nullptr);
}

TEST_F(RuntimeTest, LastLoadRequestInAFrameWins) {
    // By the time load returns, the first frame has run onStart and both requests are waiting; the
    // scene changes only in the step after it.
    harness.load("loader");
    EXPECT_EQ(harness.runtime().activeSceneName(), "loader");  // takes effect after the handler
    harness.step();
    EXPECT_EQ(harness.runtime().activeSceneName(), "third");
    EXPECT_NE(harness.runtime().find("d"), nullptr);
    EXPECT_EQ(harness.runtime().find("c"), nullptr);
}

TEST_F(RuntimeTest, SurvivorKeepsStateAndSecondCopyGoes) {
    harness.load("first");
    ASSERT_TRUE(Keeper::instance);
    // The raw pointer can be compared after the load only because a survivor stays the same object
    // and is not rebuilt.
    Keeper* first = Keeper::instance.get();
    first->value = 42;
    // The new copy starts with value 0, so had it taken over the slot, the value read below would
    // be 0 and not 42.
    harness.load("second");
    harness.step();
    EXPECT_EQ(Keeper::instance.get(), first);
    EXPECT_EQ(Keeper::instance->value, 42);
    // The second scene's copy destroyed itself: only one keeper is left.
    int keepers = 0;
    // Walks the whole list because find returns a single object and could not show a duplicate.
    for (GameObject* object : harness.runtime().objects()) {
        keepers += object->name() == "keeper" ? 1 : 0;
    }
    EXPECT_EQ(keepers, 1);
}

TEST_F(RuntimeTest, InstanceSlotClearsWhenItsObjectGoes) {
    harness.load("first");
    ASSERT_TRUE(Keeper::instance);
    harness.runtime().destroy(Keeper::instance->gameObject());
    EXPECT_TRUE(Keeper::instance);  // destruction waits for the end of the frame
    harness.step();
    // Keeper has no code that empties the slot, so the slot must notice by itself that its
    // component is gone.
    EXPECT_FALSE(Keeper::instance);
}

TEST_F(RuntimeTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    harness.load("first");
    GameObject* a = harness.runtime().find("a");
    Recorder* recorder = a->getComponent<Recorder>();
    const int framesBefore = recorder->frames;
    harness.runtime().destroy(*a);
    // Until the step below the object still exists and can be asked about its state; after it,
    // neither pointer may be used.
    EXPECT_TRUE(a->destroyed());
    EXPECT_EQ(harness.runtime().find("a"), nullptr);  // no longer found
    harness.step();
    EXPECT_EQ(harness.runtime().objects().size(), 2u);  // b and the keeper
    (void)framesBefore;
}

TEST_F(RuntimeTest, InactiveObjectsGetNoHooksAndAreNotFound) {
    harness.load("first");
    GameObject* a = harness.runtime().find("a");
    Recorder* recorder = a->getComponent<Recorder>();
    a->setActive(false);
    // The load has already run some ticks, so the checks compare with these counts and not with
    // zero.
    const int frames = recorder->frames;
    const int ticks = recorder->physicsTicks;
    // Half a second is 30 frames and about 25 physics steps, enough for a stray tick to show.
    harness.runFor(0.5f);
    EXPECT_EQ(recorder->frames, frames);
    EXPECT_EQ(recorder->physicsTicks, ticks);
    EXPECT_EQ(harness.runtime().find("a"), nullptr);
    EXPECT_EQ(harness.runtime().findIncludingInactive("a"), a);
    a->setActive(true);
    harness.step();
    // Exactly one more: the frames missed while the object was off are not made up.
    EXPECT_EQ(recorder->frames, frames + 1);
}

TEST_F(RuntimeTest, ObjectMadeInactiveIsCreatedWhenFirstSwitchedOn) {
    // The object is switched off after its component is added, yet no creation hook has run by
    // then: inside a scene's builder the hooks wait until the building is done.
    harness.runtime().registerScene("hidden", [](Runtime& r) {
        GameObject& panel = r.createObject("panel");
        panel.addComponent<Recorder>("panel");
        panel.setActive(false);
    });
    harness.load("hidden");
    // Empty also means that the inactive panel was not told of the scene load.
    EXPECT_TRUE(journal.empty());
    // Plain find would return null for the inactive panel. The creation hook runs inside
    // setActive, before any step, while the start hook waits for the next frame.
    harness.runtime().findIncludingInactive("panel")->setActive(true);
    EXPECT_EQ(journal, std::vector<std::string>{"panel:create"});
    harness.step();
    EXPECT_EQ(journal.back(), "panel:start");
}

TEST_F(RuntimeTest, FixedStepsFollowTheScaledClock) {
    harness.load("first");
    Recorder* recorder = harness.runtime().find("a")->getComponent<Recorder>();
    const int before = recorder->physicsTicks;
    harness.runFor(1.0f);  // 60 frames of 1/60 s: 50 steps of 0.02 s
    // 1 s / 0.02 s = 50. The tolerance of one allows for time carried over from earlier frames and
    // for rounding.
    EXPECT_NEAR(recorder->physicsTicks - before, 50, 1);

    // With a scale of 0 no scaled time builds up, so no physics step falls due, while the frames
    // keep coming at 60 a second.
    harness.runtime().time().setTimeScale(0);
    const int paused = recorder->physicsTicks;
    const int framesPaused = recorder->frames;
    harness.runFor(1.0f);
    EXPECT_EQ(recorder->physicsTicks, paused);
    EXPECT_EQ(recorder->frames, framesPaused + 60);  // frame ticks go on
    EXPECT_FLOAT_EQ(harness.runtime().time().deltaTime(), 0.0f);

    harness.runtime().time().setTimeScale(2);
    harness.runFor(0.5f);
    // 0.5 s at double speed is 1 s of scaled time, so again 50 steps, now within 30 frames. The
    // count taken at the pause still serves as the start, since no step ran during it.
    EXPECT_NEAR(recorder->physicsTicks - paused, 50, 1);
}

TEST_F(RuntimeTest, TemplateCopiesRunCreationAfterTheyAreBuilt) {
    harness.load("first");
    journal.clear();
    const platform::ObjectTemplate marker = [](Runtime& r) -> GameObject& {
        GameObject& object = r.createObject("marker");
        object.setTag("Marker");
        // The label is changed after addComponent returns. If the creation hook ran inside
        // addComponent, the journal would say "unnamed:create".
        object.addComponent<Recorder>("unnamed").label = "marker";
        return object;
    };
    GameObject& copy = harness.runtime().instantiate(marker, platform::Vec3(1, 2, 3));
    // No step comes before this check: instantiate itself runs the creation hook before it
    // returns.
    EXPECT_EQ(journal, std::vector<std::string>{"marker:create"});
    EXPECT_EQ(copy.transform().position(), platform::Vec3(1, 2, 3));
    harness.runtime().instantiate(marker, platform::Vec3(0.0f));
    EXPECT_EQ(harness.runtime().findAllWithTag("Marker").size(), 2u);
}

TEST_F(RuntimeTest, UnknownSceneIsRefusedAndLogged) {
    harness.load("first");
    harness.runtime().loadScene("nowhere");
    // A load request takes effect in a step, so the scene's name proves something only after one
    // has run.
    harness.step();
    EXPECT_EQ(harness.runtime().activeSceneName(), "first");
    EXPECT_TRUE(harness.log().contains("Scene 'nowhere' is not known; staying on 'first'"));
}

// Has no ticks of its own at all.
class Silent : public Behaviour {};

// Has no physics tick of its own.
class FrameOnly : public Behaviour {
  public:
    int frames = 0;
    void onFrame() override { ++frames; }
};

// Gives another object a ticking behaviour from inside a physics tick.
class Grafter : public Behaviour {
  public:
    GameObject* target = nullptr;
    // Also serves as the mark that the work is done: once set, later ticks add nothing more.
    Recorder* grafted = nullptr;
    void onPhysics() override {
        if (target && !grafted) {
            grafted = &target->addComponent<Recorder>("grafted");
        }
    }
};

TEST_F(RuntimeTest, TicksReachBehavioursThatComeLaterToObjectsWithoutThem) {
    // No scene is loaded here; the objects are made straight in the runtime.
    Runtime& runtime = harness.runtime();
    GameObject& quiet = runtime.createObject("quiet");
    quiet.addComponent<Silent>();
    GameObject& later = runtime.createObject("later");
    later.addComponent<FrameOnly>();
    harness.runFor(0.2f);  // long enough for the step to learn that neither ticks

    // Added from outside, between frames.
    Recorder& added = quiet.addComponent<Recorder>("added");
    harness.runFor(0.2f);
    // 0.2 s / 0.02 s = 10 physics steps, and 0.2 s at 60 frames a second gives the 12 frames
    // checked next.
    EXPECT_NEAR(added.physicsTicks, 10, 1);
    EXPECT_NEAR(added.frames, 12, 1);
    // It has ticked through both runs, about 24 frames, so adding a behaviour to another object
    // did not stop it.
    EXPECT_GT(later.getComponent<FrameOnly>()->frames, 20);

    // Added during a physics pass, to an object made after the one adding it.
    GameObject& grafter = runtime.createObject("grafter");
    grafter.addComponent<Grafter>().target = &later;
    harness.runFor(0.2f);
    Recorder* grafted = grafter.getComponent<Grafter>()->grafted;
    ASSERT_NE(grafted, nullptr);
    // One of the ten or so steps goes on the grafting itself, and the new Recorder ticks from the
    // next one: 10 - 1 = 9.
    EXPECT_NEAR(grafted->physicsTicks, 9, 1);

    // Switched off and on again, it is still on the list.
    later.setActive(false);
    harness.runFor(0.2f);
    // Taken at the end of the pause, so the last check measures only the steps after switching on:
    // 0.2 s / 0.02 s = 10.
    const int whileOff = grafted->physicsTicks;
    later.setActive(true);
    harness.runFor(0.2f);
    EXPECT_NEAR(grafted->physicsTicks - whileOff, 10, 1);
}

TEST(Widgets, APointerFindsWidgetsAddedLaterAndNoneOfDestroyedObjects) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    int low = 0, high = 0;
    GameObject& first = runtime.createObject("first");
    first.addComponent<platform::Button>(platform::Rect{100, 100, 200, 100}, "LOW", [&] { ++low; });
    GameObject& second = runtime.createObject("second");
    // Lets a frame pass with only the LOW button there, so the second button really is a late
    // arrival.
    harness.step();
    // The later object's button over the same place, given after both were made, takes the press.
    second.addComponent<platform::Button>(platform::Rect{100, 100, 200, 100}, "HIGH", [&] { ++high; });
    harness.step();
    const platform::Vec2 inside(200, 150);
    harness.pointerDown(inside, 0);
    harness.pointerUp(inside, 0);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    // Destruction waits for the end of a frame, so the step must come before the next press, which
    // then reaches the button underneath.
    runtime.destroy(second);
    harness.step();
    harness.pointerDown(inside, 0);
    harness.pointerUp(inside, 0);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 1);
}

TEST(Hierarchy, ChildrenFollowParentAndActivity) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    GameObject& parent = runtime.createObject("parent");
    GameObject& child = runtime.createObject("child", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    // The quarter turn about y carries the child's local (0, 0, 1) to (1, 0, 0); added to the
    // parent's (10, 0, 0) that gives (11, 0, 0).
    const platform::Vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 11, 1e-5);
    EXPECT_NEAR(world.z, 0, 1e-5);
    parent.setActive(false);
    // The child's own switch is untouched; only the answer that takes its parents into account
    // changes.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    runtime.destroy(parent);
    harness.step();
    // Only the parent was destroyed, so an empty list shows that the child went with it.
    EXPECT_TRUE(runtime.objects().empty());
}

}  // namespace

TEST(Audio, AnOutputOpenedLaterTakesUpTheLoopsPlayingAndNoOneOffSounds) {
    Harness harness;
    Runtime& runtime = harness.runtime();
    GameObject& music = runtime.createObject("music");
    // The last argument tells a loop from a one-off sound. The test sets up three cases: a loop
    // playing, a loop stopped again, and a one-off that was played.
    auto& loop = music.addComponent<platform::AudioSource>("menu-loop", 0.4f, true);
    auto& stopped =
        runtime.createObject("stopped").addComponent<platform::AudioSource>("other-loop", 1.0f, true);
    auto& bounce = runtime.createObject("bounce").addComponent<platform::AudioSource>("bounce", 1.0f, false);
    harness.step();
    loop.play();
    stopped.play();
    stopped.stop();
    bounce.play();
    auto later = std::make_unique<platform::SilentAudio>();
    // Has to be taken before the move, which leaves `later` null. The runtime then owns the
    // output, and the reference only looks at it.
    const platform::SilentAudio& opened = *later;
    runtime.setAudioOutput(std::move(later));
    EXPECT_TRUE(loop.isPlaying());
    // No step has run since the output was set, so setAudioOutput itself must have started the
    // loop on it.
    EXPECT_EQ(opened.playCount("menu-loop"), 1);
    EXPECT_EQ(opened.playCount("other-loop"), 0);
    EXPECT_EQ(opened.playCount("bounce"), 0);
    EXPECT_FALSE(stopped.isPlaying());
}
