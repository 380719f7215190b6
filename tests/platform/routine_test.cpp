// Timed routines: waits in scaled game time, several at once, ending with their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/harness.h"

using platform::Behaviour;
using platform::Harness;
using platform::Routine;

namespace {

class Waiter : public Behaviour {
  public:
    std::vector<std::string> done;
    // The label is taken by value so that the coroutine keeps its own copy while suspended. A
    // reference would outlive the temporary string made by the caller and dangle after the wait.
    Routine Wait(std::string label, double seconds) {
        co_await platform::waitSeconds(seconds);
        done.push_back(label);
    }
    Routine Chain() {
        done.push_back("chain 0");
        co_await platform::waitSeconds(1);
        done.push_back("chain 1");
        co_await platform::waitSeconds(1);
        done.push_back("chain 2");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            co_await platform::waitFrame();
            done.push_back("frame");
        }
    }
    // Switches its own object off halfway through.
    Routine SwitchOff() {
        co_await platform::waitSeconds(0.5);
        // Ends this routine, but the body still runs on to its next wait. That is why "switched
        // off" is recorded and "never" is not.
        gameObject().setActive(false);
        done.push_back("switched off");
        co_await platform::waitSeconds(0.5);
        done.push_back("never");
    }
};

struct RoutineTest : ::testing::Test {
    Harness harness;
    Waiter* waiter = nullptr;
    void SetUp() override {
        waiter = &harness.runtime().createObject("waiter").addComponent<Waiter>();
        // Gives the waiter a first frame before a test starts routines on it.
        harness.step();
    }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesInGameTime) {
    waiter->startRoutine("Chain", waiter->Chain());
    // Checked before any further step: startRoutine itself runs the body up to its first wait.
    EXPECT_EQ(waiter->done, std::vector<std::string>{"chain 0"});
    EXPECT_TRUE(waiter->isRoutineRunning("Chain"));
    harness.runFor(0.9f);
    EXPECT_EQ(waiter->done.size(), 1u);
    harness.runFor(0.2f);
    EXPECT_EQ(waiter->done.back(), "chain 1");
    harness.runFor(1.0f);
    EXPECT_EQ(waiter->done.back(), "chain 2");
    EXPECT_FALSE(waiter->isRoutineRunning("Chain"));
}

TEST_F(RoutineTest, SeveralRunAtOnceAndFinishInOrderOfTheirWaits) {
    waiter->startRoutine("Long", waiter->Wait("long", 2.0));
    waiter->startRoutine("Short", waiter->Wait("short", 0.5));
    // Reuses a name that is still running; the second routine joins the first and does not replace
    // it.
    waiter->startRoutine("Short", waiter->Wait("short again", 1.0));
    harness.runFor(2.1f);
    EXPECT_EQ(waiter->done, (std::vector<std::string>{"short", "short again", "long"}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsWaitsButNotFrameWaits) {
    waiter->startRoutine("Wait", waiter->Wait("waited", 0.5));
    waiter->startRoutine("Frames", waiter->Frames());
    harness.runtime().time().setTimeScale(0);
    // The waits stand still for these five seconds while frames go on, so the three frame waits
    // finish and "waited" stays out.
    harness.runFor(5.0f);
    EXPECT_EQ(waiter->done, (std::vector<std::string>{"frame", "frame", "frame"}));
    harness.runtime().time().setTimeScale(1);
    harness.runFor(0.6f);
    EXPECT_EQ(waiter->done.back(), "waited");
}

TEST_F(RoutineTest, EndWithTheirObjectAndCanBeStoppedByName) {
    waiter->startRoutine("SwitchOff", waiter->SwitchOff());
    waiter->startRoutine("Other", waiter->Wait("other", 0.8));
    harness.runFor(1.5f);
    EXPECT_EQ(waiter->done, std::vector<std::string>{"switched off"});
    waiter->gameObject().setActive(true);
    // Switching the object on again must not revive its routines; "Other" was cut off at 0.5 s,
    // before its 0.8 s were up.
    harness.runFor(1.0f);
    EXPECT_EQ(waiter->done, std::vector<std::string>{"switched off"});

    waiter->startRoutine("Stopped", waiter->Wait("stopped", 0.3));
    waiter->stopRoutine("Stopped");
    harness.runFor(0.5f);
    EXPECT_EQ(waiter->done.size(), 1u);
}

TEST_F(RoutineTest, ARoutineMayStartOthers) {
    struct Chain : Behaviour {
        int finished = 0;
        Routine Second() {
            co_await platform::waitSeconds(0.1);
            ++finished;
        }
        Routine First() {
            co_await platform::waitSeconds(0.1);
            // Enough new routines that the list of running ones must grow.
            for (int i = 0; i < 20; ++i) {
                // Each call adds a running routine while First itself is being resumed, so First
                // must survive the list moving in memory and go on to its second wait.
                startRoutine("Second", Second());
            }
            co_await platform::waitSeconds(0.1);
            ++finished;
        }
        void onStart() override { startRoutine("First", First()); }
    };
    auto& chain = harness.runtime().createObject("chain").addComponent<Chain>();
    harness.runFor(1.0f);
    // Twenty from Second and one from First.
    EXPECT_EQ(chain.finished, 21);
}

TEST_F(RoutineTest, EndWhenTheSceneGoes) {
    harness.runtime().registerScene("empty", [](platform::Runtime&) {});
    // Lives outside the component, so it can still be read after the scene and its objects are
    // gone, and a routine that wrongly resumed would leave its mark here.
    int* finished = new int(0);
    struct Counter : Behaviour {
        int* finished;
        explicit Counter(int* f) : finished(f) {}
        Routine Later() {
            co_await platform::waitSeconds(0.5);
            ++*finished;
        }
        void onStart() override { startRoutine("Later", Later()); }
    };
    harness.runtime().createObject("counter").addComponent<Counter>(finished);
    // Lets onStart run, so the routine is already waiting when the scene is replaced.
    harness.step();
    harness.load("empty");
    harness.runFor(1.0f);
    EXPECT_EQ(*finished, 0);
    delete finished;
}

}  // namespace
