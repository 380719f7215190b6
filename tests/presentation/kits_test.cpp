// Team kits in the innings scenes: which of the renderer's six kit materials
// each figure's coloured parts wear, for the quick match and the tournament;
// and the keyboard runners of the showcase.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "match/match_state.h"
#include "menus/forwarder.h"
#include "menus/selectmenu.h"
#include "platform/animation.h"
#include "platform/harness.h"
#include "platform/renderable.h"
#include "presentation/charatercontrol.h"
#include "presentation/materialss.h"
#include "render/materials.h"
#include "scenes/figure.h"
#include "scenes/registry.h"

namespace {

using platform::GameObject;

// The team index every kit part of the figure wears: -1 when the parts differ
// or none is a kit material (an umpire).
int wornTeam(GameObject& figure) {
    int worn = -2;
    for (platform::MeshRenderer* renderer : scenes::kitRenderers(figure)) {
        int team = -1;
        for (int i = 0; i < render::kTeamCount; ++i) {
            team = render::kitMaterials()[i] == renderer->material ? i : team;
        }
        worn = worn == -2 || worn == team ? team : -1;
    }
    return worn == -2 ? -1 : worn;
}

struct KitsTest : ::testing::Test {
    std::unique_ptr<platform::Harness> harness;
    int savedTeam = game::Selectmenu::team;
    int savedTeam2 = game::Selectmenu::team2;

    void SetUp() override {
        game::resetMatchState();
        harness = std::make_unique<platform::Harness>(4);
        scenes::registerAll(harness->runtime());
        // The settings object, as every run has it from the main menu.
        harness->runtime().createObject("Forwarder").addComponent<game::Forwarder>();
        harness->step();
    }
    void TearDown() override {
        harness.reset();
        game::Selectmenu::team = savedTeam;
        game::Selectmenu::team2 = savedTeam2;
        game::resetMatchState();
    }
    game::Forwarder& settings() { return *game::Forwarder::instance; }
    GameObject& figure(const char* name) {
        GameObject* found = harness->runtime().find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Which team the batsmen and the fielding side wear in the scene.
    struct Sides {
        int batting;
        int fielding;
    };
    Sides sidesIn() {
        const int batting = wornTeam(figure("Striker"));
        EXPECT_EQ(wornTeam(figure("NonStriker")), batting);
        const int fielding = wornTeam(figure("Bowler"));
        EXPECT_EQ(wornTeam(figure("Keeper")), fielding);
        // Every other figure fields.
        for (platform::Animator* animator : harness->runtime().findComponents<platform::Animator>()) {
            const std::string& name = animator->gameObject().name();
            if (name != "Striker" && name != "NonStriker" && name != "Umpire") {
                EXPECT_EQ(wornTeam(animator->gameObject()), fielding) << name;
            }
        }
        EXPECT_EQ(wornTeam(figure("Umpire")), -1) << "the umpire wears neither";
        return Sides{batting, fielding};
    }
};

TEST_F(KitsTest, BothInningsWearTheChosenColoursOfTheMatchKind) {
    struct Case {
        const char* what;
        bool cup;
        int quickTeam, quickTeam2;  // Selectmenu
        int cupTeam, cupTeam2;      // Forwarder
        int player, computer;       // worn: entry of the renderer's list
    };
    // Both scenes make the player's side red and the computer's blue before the first frame.
    const Case cases[] = {
        {"quick match, red against yellow", false, 0, 5, 2, 4, 0, 5},
        {"tournament ignores the quick-match choice", true, 0, 5, 2, 4, 2, 4},
        {"quick match ignores the tournament's", false, 1, 3, 2, 4, 1, 3},
        {"the same colour twice", false, 3, 3, 0, 0, 3, 3},
        {"tournament draw equal to the player's colour", true, 0, 5, 4, 4, 4, 4},
        {"an index outside the six leaves the part as made", false, 6, -1, 2, 4, 0, 1},
        {"likewise in a tournament, for both sides", true, 1, 1, 7, 6, 0, 1},
    };
    for (const Case& c : cases) {
        for (const bool playerBats : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (playerBats ? ", batting" : ", balling"));
            settings().Cup = c.cup;
            settings().team = c.cupTeam;
            settings().team2 = c.cupTeam2;
            game::Selectmenu::team = c.quickTeam;
            game::Selectmenu::team2 = c.quickTeam2;
            harness->load(playerBats ? "batting" : "balling");
            // The player's side bats in "batting" and fields in "balling".
            const Sides sides = sidesIn();
            EXPECT_EQ(playerBats ? sides.batting : sides.fielding, c.player);
            EXPECT_EQ(playerBats ? sides.fielding : sides.batting, c.computer);
        }
    }
}

TEST_F(KitsTest, AColourChosenDuringTheSceneShowsFromTheNextFrame) {
    game::Selectmenu::team = 0;
    game::Selectmenu::team2 = 5;
    harness->load("batting");
    game::Selectmenu::team = 4;
    settings().team2 = 2;  // not a tournament: no effect
    harness->step();
    const Sides sides = sidesIn();
    EXPECT_EQ(sides.batting, 4);
    EXPECT_EQ(sides.fielding, 5);
    // Every part of a colour holds the list's one material, not a copy.
    auto* part = figure("Striker").transform().findDescendant("spine");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getComponent<platform::MeshRenderer>()->material, render::kitMaterials()[4]);
    ASSERT_NE(part->getComponent<game::Materialss>(), nullptr);
    EXPECT_EQ(part->getComponent<game::Materialss>()->rend, part->getComponent<platform::MeshRenderer>());
}

TEST_F(KitsTest, AFigureSwitchedOffWhileTheColourChangesWearsItWhenBack) {
    game::Selectmenu::team = 0;
    game::Selectmenu::team2 = 5;
    harness->load("batting");
    GameObject& striker = figure("Striker");
    striker.setActive(false);
    game::Selectmenu::team = 2;
    harness->step(3);
    EXPECT_EQ(wornTeam(figure("NonStriker")), 2);
    EXPECT_EQ(wornTeam(striker), 0);  // still as it was: nothing ticks on it
    striker.setActive(true);
    harness->step();
    EXPECT_EQ(wornTeam(striker), 2);
    // And back again with every part on show.
    game::Selectmenu::team = 1;
    harness->step();
    EXPECT_EQ(wornTeam(striker), 1);
    EXPECT_EQ(wornTeam(figure("NonStriker")), 1);
}

TEST(KeyboardRunners, RunForwardEveryFrameOnlyWhileAIsHeld) {
    platform::Harness harness(2);
    scenes::registerAll(harness.runtime());
    harness.load("showcase");
    GameObject* first = harness.runtime().find("Runner");
    GameObject* second = harness.runtime().find("Runner2");
    ASSERT_TRUE(first && second);
    auto* one = first->getComponent<game::charatercontrol>();
    auto* two = second->getComponent<game::sbb>();
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->anim, first->getComponent<platform::Animator>());
    EXPECT_EQ(two->mb, second->getComponent<platform::Animator>());

    const platform::Vec3 firstStart = first->transform().position();
    const platform::Vec3 secondStart = second->transform().position();
    harness.step(20);
    EXPECT_EQ(first->transform().position(), firstStart);
    EXPECT_EQ(second->transform().position(), secondStart);
    EXPECT_NE(one->anim->currentStateName(), "run");

    harness.runtime().input().setKeyHeld("a", true);
    // Per frame, whatever the frame's length.
    harness.setFrameSeconds(1.0f / 30);
    harness.step(10);
    harness.setFrameSeconds(1.0f / 120);
    harness.step(10);
    for (auto [object, start, speed] :
         {std::tuple{first, firstStart, one->speed}, std::tuple{second, secondStart, two->speed}}) {
        SCOPED_TRACE(object->name());
        const platform::Vec3 moved = object->transform().position() - start;
        EXPECT_NEAR(glm::length(moved), 20 * speed, 1e-4f);
        EXPECT_NEAR(glm::dot(moved, object->transform().forward()), 20 * speed, 1e-4f);
        auto* animator = object->getComponent<platform::Animator>();
        EXPECT_TRUE(animator->currentStateName() == "run" || animator->nextStateName() == "run");
    }
    harness.runtime().input().setKeyHeld("a", false);
    const platform::Vec3 stopped = first->transform().position();
    harness.step(5);
    EXPECT_EQ(first->transform().position(), stopped);
}

}  // namespace
