// The figures: their joints and kit parts, and their controllers driven by the
// bools the game's behaviours set, at several frame rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/harness.h"
#include "platform/renderable.h"
#include "render/materials.h"
#include "scenes/figure.h"

namespace {

using platform::Animator;
using platform::GameObject;
using platform::Vec3;
using scenes::FigureRole;

// Builds one figure at a time in a scene of its own and checks its joints, kit materials and
// animation controller. A test spawns a figure, sets bools on its Animator, and lets the harness
// run frames until the base layer settles in the expected state; some then measure joints or the
// root's position in the world. The run-up and the throw are repeated at 30, 60 and 144 frames a
// second. Each spawn replaces the harness, so only the latest figure may be used.
class FigureTest : public ::testing::Test {
  protected:
    // Makes a new harness, so that the frame time can differ from call to call, and destroys the
    // one before. The tag passed is "Bowler" whatever the role, which is why the striker below is
    // expected to carry it.
    GameObject& spawn(FigureRole role, int kit = 1, float frameSeconds = 1.0f / 60.0f) {
        harness = std::make_unique<platform::Harness>(1, frameSeconds);
        GameObject* made = nullptr;
        // `made` is filled while load runs this builder, so it can only be returned after load.
        // The builder holds a reference to that local, so the scene is to be loaded once, here.
        harness->runtime().registerScene("figure", [&](platform::Runtime& runtime) {
            made = &scenes::makeFigure(runtime, {"Figure", role, kit, "Bowler"});
        });
        harness->load("figure");
        return *made;
    }
    Animator& animator(GameObject& figure) { return *figure.getComponent<Animator>(); }
    // Runs until the base layer is in `state` (not fading to it any more), or gives up.
    bool reaches(Animator& a, const std::string& state, float seconds = 3.0f) {
        // Both conditions are needed: a matching name alone could be read while a fade is still
        // blending two poses. The result is false when the time runs out first.
        return harness->runUntil([&] { return a.currentStateName() == state && !a.inTransition(); }, seconds);
    }
    // Takes the lowest of four world-space points, so a tilted foot is judged by whichever end of
    // its sole hangs lower.
    float lowestFoot(GameObject& figure) {
        float lowest = 1e9f;
        for (const char* foot : {"footLeft", "footRight"}) {
            const GameObject* joint = figure.transform().findDescendant(foot);
            // Heel and toe of the sole.
            for (const float z : {-0.07f, 0.17f}) {
                lowest = std::min(lowest, joint->transform().transformPoint(Vec3(0, -0.04f, z)).y);
            }
        }
        return lowest;
    }

    std::unique_ptr<platform::Harness> harness;
};

TEST_F(FigureTest, EachRoleHasTheStatesAndBoolsItsBehavioursUse) {
    struct Case {
        FigureRole role;
        std::vector<std::string> states, bools;
    };
    // The lists are what must be present, not all there is: tests below also wait for "follow" on
    // the bowler and "stand" on the striker, which are not named here.
    const std::vector<Case> cases = {
        {FigureRole::Striker,
         {"stance", "coverdrive", "straight", "sweep", "agri", "heli", "left", "right", "bak", "ondown",
          "run"},
         {"coverdrive", "straight", "sweep", "agri", "heli", "left", "right", "bak", "ondown", "down",
          "runn"}},
        {FigureRole::NonStriker, {"idle", "run"}, {"ru"}},
        {FigureRole::Bowler,
         {"idle", "runup", "deliver", "pick", "mm", "uu", "run"},
         {"runing", "throw", "pick", "mm", "uu", "gg"}},
        {FigureRole::Fielder,
         {"idle", "run", "pick", "mm", "uu", "tridle", "hand", "throw"},
         {"runs", "idled", "pick", "mm", "uu", "gg", "tridle"}},
        {FigureRole::Keeper, {"idle", "th", "run", "pick"}, {"th", "runs", "pick", "idled"}},
        {FigureRole::Umpire, {"idle", "out", "wide", "four", "six", "run"}, {"out", "wide", "four", "six"}},
    };
    for (const Case& c : cases) {
        const auto controller = scenes::figureController(c.role);
        for (const std::string& state : c.states) {
            EXPECT_NE(controller->findState(state), nullptr) << "state " << state;
        }
        for (const std::string& name : c.bools) {
            EXPECT_EQ(controller->parameters.count(name), 1u) << "bool " << name;
        }
        // Every transition names states and bools that exist.
        for (const auto& transition : controller->transitions) {
            // An empty `from` names no source state, so it is accepted without a lookup; `to` has
            // no such exception.
            EXPECT_TRUE(transition.from.empty() || controller->findState(transition.from)) << transition.from;
            EXPECT_NE(controller->findState(transition.to), nullptr) << transition.to;
            for (const auto& condition : transition.conditions) {
                EXPECT_EQ(controller->parameters.count(condition.parameter), 1u) << condition.parameter;
            }
        }
    }
}

TEST_F(FigureTest, BuiltFromNamedJointsWithKitPartsFacingPlusZ) {
    GameObject& figure = spawn(FigureRole::Striker, 2);
    for (const char* joint : {"hips", "spine", "head", "armLeft", "forearmLeft", "handLeft", "armRight",
                              "forearmRight", "handRight", "legLeft", "shinLeft", "footLeft", "legRight",
                              "shinRight", "footRight", "bat", "handPoint"}) {
        EXPECT_NE(figure.transform().findDescendant(joint), nullptr) << joint;
    }
    EXPECT_EQ(figure.tag(), "Bowler");
    EXPECT_NE(figure.getComponent<Animator>(), nullptr);
    EXPECT_NE(figure.getComponent<platform::BlobShadow>(), nullptr);
    EXPECT_EQ(&scenes::handPoint(figure), figure.transform().findDescendant("handPoint"));

    const auto kit = scenes::kitRenderers(figure);
    EXPECT_GE(kit.size(), 8u);  // shirt, sleeves, pelvis, legs, helmet
    for (const auto* renderer : kit) {
        EXPECT_EQ(renderer->material, render::kitMaterial(2));
    }
    scenes::setKit(figure, 5);
    for (const auto* renderer : scenes::kitRenderers(figure)) {
        EXPECT_EQ(renderer->material, render::kitMaterial(5));
    }
    // A kit change swaps materials on the same parts, so the count must match the one taken before
    // setKit.
    EXPECT_EQ(scenes::kitRenderers(figure).size(), kit.size());

    // This spawn destroys the striker's harness, so `figure` and the renderers in `kit` are not to
    // be touched from here on.
    GameObject& umpire = spawn(FigureRole::Umpire, 2);
    EXPECT_TRUE(scenes::kitRenderers(umpire).empty()) << "umpires wear no team's kit";
    // Standing, the toes point along +z.
    const GameObject* foot = umpire.transform().findDescendant("footRight");
    // The toe lies 0.17 ahead of the joint on the foot's own z axis. Asking for 0.1 in the world
    // lets a level foot turn out by about 54 degrees (0.17 * cos 54 is 0.1) before the check
    // fails.
    EXPECT_GT(foot->transform().transformPoint(Vec3(0, 0, 0.17f)).z, foot->transform().position().z + 0.1f);
}

TEST_F(FigureTest, CrouchedPosesKeepTheFeetOnTheGround) {
    struct Case {
        FigureRole role;
        const char* state;
    };
    const Case cases[] = {{FigureRole::Keeper, "idle"},  {FigureRole::Striker, "stance"},
                          {FigureRole::Fielder, "idle"}, {FigureRole::Fielder, "pick"},
                          {FigureRole::Umpire, "idle"},  {FigureRole::Bowler, "mm"}};
    for (const Case& c : cases) {
        GameObject& figure = spawn(c.role);
        // Enters the state directly, without bools, then gives it a second of frames before the
        // joints are measured.
        animator(figure).play(c.state);
        harness->runFor(1.0f);
        EXPECT_NEAR(lowestFoot(figure), 0.0f, 0.06f) << c.state;
        const float head = figure.transform().findDescendant("head")->transform().position().y;
        EXPECT_GT(head, 0.9f) << c.state;
        EXPECT_LT(head, 1.75f) << c.state;
    }
}

TEST_F(FigureTest, TheBowlersRunUpCoversTheSameGroundAtAnyFrameRate) {
    std::vector<float> travelled;
    for (const float frameSeconds : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        GameObject& bowler = spawn(FigureRole::Bowler, 1, frameSeconds);
        // Turned by 180 degrees, the bowler moves towards -z, which is why the distance below is
        // the negated z.
        bowler.transform().setEulerAngles(Vec3(0, 180, 0));  // runs along its own facing
        Animator& a = animator(bowler);
        ASSERT_TRUE(reaches(a, "idle"));
        harness->runFor(0.5f);
        EXPECT_NEAR(bowler.transform().position().z, 0, 1e-5) << "standing at the mark";
        a.setBool("runing", true);
        a.setBool("throw", false);
        ASSERT_TRUE(reaches(a, "runup"));
        // Waiting for "follow" takes the bowler through the delivery too; the extra second after
        // it lets the follow-through add its share of the travel before the distance is read.
        ASSERT_TRUE(reaches(a, "follow", 4));
        harness->runFor(1.0f);
        travelled.push_back(-bowler.transform().position().z);
        EXPECT_NEAR(bowler.transform().position().x, 0, 1e-4);
        // Back at the mark on the reset.
        a.setBool("throw", true);
        EXPECT_TRUE(reaches(a, "idle"));
    }
    const float nominal = scenes::kRunUpDistance + scenes::kDeliveryDistance + scenes::kFollowDistance;
    for (const float distance : travelled) {
        // Each distance may miss the sum of the three nominal stretches by 0.8, but may differ
        // from the run at 30 frames a second, the first in the list, by only 0.25.
        EXPECT_NEAR(distance, nominal, 0.8f);
        // Fades start on frame boundaries, so a little play remains.
        EXPECT_NEAR(distance, travelled.front(), 0.25f) << "differs with the frame rate";
    }
}

TEST_F(FigureTest, TheStopSensorEndsTheRunUpEarly) {
    GameObject& bowler = spawn(FigureRole::Bowler);
    Animator& a = animator(bowler);
    a.setBool("runing", true);
    a.setBool("throw", false);
    harness->runFor(0.5f);
    // Clearing the bool half a second into the run must bring on the delivery within 0.3 seconds.
    a.setBool("runing", false);
    ASSERT_TRUE(reaches(a, "deliver", 0.3f));
    ASSERT_TRUE(reaches(a, "follow"));
    harness->runFor(1.0f);
    const float fullRun = scenes::kRunUpDistance + scenes::kDeliveryDistance + scenes::kFollowDistance;
    // This figure was not turned, so it travels towards +z and needs no negation. It must end at
    // least 2.5 short of the full distance, or the run-up was not cut.
    EXPECT_LT(bowler.transform().position().z, fullRun - 2.5f);
    // The return is taken by the ball's height.
    a.setBool("mm", true);
    a.setBool("gg", true);
    EXPECT_TRUE(reaches(a, "mm"));
}

TEST_F(FigureTest, AFieldersThrowPassesThroughTheReleaseStateAtAnyFrameRate) {
    for (const float frameSeconds : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        GameObject& fielder = spawn(FigureRole::Fielder, 1, frameSeconds);
        Animator& a = animator(fielder);
        a.setBool("runs", true);
        ASSERT_TRUE(reaches(a, "run"));
        a.setBool("runs", false);
        a.setBool("pick", true);
        a.setBool("gg", true);
        ASSERT_TRUE(reaches(a, "pick"));
        a.setBool("tridle", true);
        // The fielder's frame tick releases on the first frame that reads "hand".
        int framesInHand = 0;
        const bool released = harness->runUntil(
            [&] {
                // Reads the raw state name instead of using `reaches`, so frames in which the
                // state is still fading can count as well. At 30 frames a second a frame lasts
                // about 33 ms, and even there "hand" must be seen at least once, or the ball would
                // not be released.
                framesInHand += a.currentStateName() == "hand" ? 1 : 0;
                return a.currentStateName() == "throw";
            },
            2.0f);
        EXPECT_TRUE(released) << frameSeconds;
        EXPECT_GE(framesInHand, 1) << frameSeconds;
        // The release clears the take; "tridle" stays until the reset.
        a.setBool("pick", false);
        a.setBool("idled", true);
        EXPECT_TRUE(reaches(a, "idle")) << frameSeconds;
    }
}

TEST_F(FigureTest, StrikerPlaysEachShotAndComesBackToTheStance) {
    const char* const shots[] = {"coverdrive", "straight", "sweep", "agri",  "heli",
                                 "left",       "right",    "bak",   "ondown"};
    GameObject& striker = spawn(FigureRole::Striker);
    Animator& a = animator(striker);
    for (const char* shot : shots) {
        ASSERT_TRUE(reaches(a, "stance")) << shot;
        a.setBool(shot, true);
        a.setBool("down", true);
        EXPECT_TRUE(reaches(a, shot, 0.5f)) << shot;
        // With its bool and "down" left set, the shot must still be the current state 0.8 seconds
        // after it settled.
        harness->runFor(0.8f);
        EXPECT_EQ(a.currentStateName(), shot) << "holds the follow-through";
        // The reset clears every shot bool, "runn" and "down".
        a.setBool(shot, false);
        a.setBool("down", false);
    }
    ASSERT_TRUE(reaches(a, "stance"));
    a.setBool("straight", true);
    a.setBool("down", true);
    harness->runFor(0.5f);
    a.setBool("runn", true);
    EXPECT_TRUE(reaches(a, "run"));
    // "straight" and "down" are still set when the run ends, so the controller has to choose
    // "stand" over the shot; clearing them then leads back to the stance.
    a.setBool("runn", false);
    EXPECT_TRUE(reaches(a, "stand")) << "a finished run does not replay the shot";
    a.setBool("straight", false);
    a.setBool("down", false);
    EXPECT_TRUE(reaches(a, "stance"));
}

TEST_F(FigureTest, SignalsAndTakesFollowTheirBools) {
    struct Case {
        FigureRole role;
        const char* flag;
        const char* state;
        const char* rest;
    };
    // Flag and state are separate columns because they need not share a name: the non-striker's
    // "ru" leads to "run". One bool is enough to enter each of these states, and clearing it is
    // enough to leave.
    const Case cases[] = {
        {FigureRole::Umpire, "out", "out", "idle"},   {FigureRole::Umpire, "wide", "wide", "idle"},
        {FigureRole::Umpire, "four", "four", "idle"}, {FigureRole::Umpire, "six", "six", "idle"},
        {FigureRole::Keeper, "th", "th", "idle"},     {FigureRole::NonStriker, "ru", "run", "idle"},
        {FigureRole::Fielder, "uu", "uu", "idle"},
    };
    for (const Case& c : cases) {
        GameObject& figure = spawn(c.role);
        Animator& a = animator(figure);
        a.setBool(c.flag, true);
        EXPECT_TRUE(reaches(a, c.state)) << c.flag;
        a.setBool(c.flag, false);
        EXPECT_TRUE(reaches(a, c.rest)) << c.flag;
    }
}

}  // namespace
