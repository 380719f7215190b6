#pragma once
// The game's own scenes driven headless from the main menu, with a data
// directory of the test's own; a second runtime on it is a restart.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "match/match_state.h"
#include "menus/audio.h"
#include "menus/forwarder.h"
#include "platform/audio.h"
#include "platform/harness.h"
#include "platform/storage.h"
#include "platform/widgets.h"
#include "presentation/bowling_feedback.h"
#include "presentation/first_ball_coach.h"
#include "scenes/registry.h"
#include "support/innings_fixture.h"

namespace testing_support {

class MenuFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::resetMatchState();
        std::string pattern = (std::filesystem::temp_directory_path() / "menus-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        platform::setDataDirectoryOverride(directory_.string());
        startProgram();
    }
    void TearDown() override {
        harness_.reset();
        game::resetMatchState();
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(directory_);
    }

    // A new run of the program on the same data directory, opening on the main menu.
    void startProgram(std::uint32_t seed = 5) {
        harness_.reset();
        game::resetMatchState();
        // A new run has read neither coach yet (each remembers only within a run here).
        game::FirstBallCoach::understoodThisRun = false;
        game::BowlingCoach::understoodThisRun = false;
        harness_ = std::make_unique<platform::Harness>(seed);
        scenes::registerAll(harness_->runtime());
        harness_->load("mainmenu");
        ASSERT_TRUE(game::Forwarder::instance);
    }

    // Presses a shown button and lets the scene it asks for load.
    void press(const std::string& name) {
        ASSERT_TRUE(harness().pressButton(name)) << name << " in " << scene();
        harness().step();
    }
    // Main menu to the toss of a quick match: red against blue over 2 overs.
    void quickMatchToToss() {
        press("Play");
        press("REd");
        press("Blue2");
        press("Two");
        ASSERT_EQ(scene(), "TOSS");
    }
    bool shown(const std::string& name) { return runtime().find(name) != nullptr; }
    bool interactable(const std::string& name) {
        platform::GameObject* object = runtime().find(name);
        auto* button = object ? object->getComponent<platform::Button>() : nullptr;
        return button && button->interactable;
    }
    std::string text(const std::string& name) {
        platform::GameObject* object = runtime().findIncludingInactive(name);
        auto* label = object ? object->getComponent<platform::Label>() : nullptr;
        if (label) {
            return label->text;
        }
        auto* button = object ? object->getComponent<platform::Button>() : nullptr;
        return button ? button->text : "";
    }
    // Music sources playing (the menus' loop).
    int musicPlaying() {
        int playing = 0;
        for (auto* source : runtime().findComponents<platform::AudioSource>()) {
            playing += source->clip == "menu" && source->isPlaying() ? 1 : 0;
        }
        return playing;
    }

    game::Forwarder& progress() { return *game::Forwarder::instance; }
    platform::Harness& harness() { return *harness_; }
    platform::Runtime& runtime() { return harness_->runtime(); }
    const std::string& scene() { return runtime().activeSceneName(); }
    std::string savePath() const { return (directory_ / "player.dat").string(); }

    std::filesystem::path directory_;
    std::unique_ptr<platform::Harness> harness_;
};

}  // namespace testing_support
