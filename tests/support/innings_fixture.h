#pragma once
// Fixtures for the innings tests: the match statics put back around every case,
// and the real scene "batting" driven headless with a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "batsmen/batsmanmove.h"
#include "batsmen/idlebater.h"
#include "batting/bal.h"
#include "batting/bat_controller.h"
#include "batting/controller_script.h"
#include "batting/manager_script.h"
#include "fielding/feildset.h"
#include "fielding/field_setting.h"
#include "fielding/fielde.h"
#include "match/match_state.h"
#include "match/over.h"
#include "match/perfect.h"
#include "match/wicketnoball.h"
#include "platform/harness.h"
#include "platform/runtime.h"
#include "presentation/first_ball_coach.h"
#include "scenes/registry.h"

namespace testing_support {

// Every case starts and ends with the statics of a fresh run of the program.
class MatchStateTest : public ::testing::Test {
  protected:
    MatchStateTest() { game::resetMatchState(); }
    ~MatchStateTest() override { game::resetMatchState(); }
};

// The drag that gives a stroke angle: the inverse of the swipe panel's rule.
inline platform::Vec2 dragForAngle(float dragAngle, float length) {
    const float screenAngle = (-dragAngle - 90.0f) * platform::kRadiansPerDegree;
    return platform::Vec2(std::cos(screenAngle), std::sin(screenAngle)) * length;
}

class BattingSceneTest : public MatchStateTest {
  protected:
    // A player who has read the first-ball coach: the first ball comes by itself.
    // The coach's own cases make him new again.
    explicit BattingSceneTest(std::uint32_t seed = 11) : seed_(seed) {
        game::FirstBallCoach::understoodThisRun = true;
        restart();
    }

    // A fresh runtime: the same seed and the same input give the same run.
    void restart(std::uint32_t seed = 0) {
        harness_ = std::make_unique<platform::Harness>(seed != 0 ? seed : seed_);
        scenes::registerAll(harness_->runtime());
    }

    // The scene as the game plays it, or (the default of these scenarios, which tell
    // the ball's flight, the field and the umpiring by the stroke's line) with the
    // plain stroke that leaves along the bat's facing at full speed.
    void loadBatting(bool judgedStrokes = false) {
        harness().load("batting");
        ball().judgesStrokes = judgedStrokes;
    }
    platform::Harness& harness() { return *harness_; }

    platform::Runtime& runtime() { return harness().runtime(); }
    game::ControllerScript& ball() { return *game::ControllerScript::instance; }
    game::Batsmanmove& striker() { return *game::Batsmanmove::instance; }
    double now() { return runtime().time().time(); }

    // Sets the next delivery as the computer's choice would.
    void setDelivery(platform::Vec3 target, float speed, int type) {
        ball().marker->transform().setPosition(target);
        ball().ballSpeed = speed;
        ball().ballType = type;
    }

    bool runUntilReleased(float seconds = 12) {
        return harness().runUntil([&] { return ball().isBallThrown; }, seconds);
    }
    bool runUntilBallZ(float z, float seconds = 3) {
        return harness().runUntil([&] { return ball().transform().position().z >= z; }, seconds);
    }

    // A swipe in the middle of the screen at a stroke angle, in even moves one frame apart.
    void swipe(float dragAngle, float length = 160, int moves = 4) {
        const platform::Vec2 from(640, 400);
        harness().swipe(from, from + dragForAngle(dragAngle, length), moves);
    }

    // The manual reset, as the player would press it once it is offered.
    bool pressManualReset(float seconds = 12) {
        if (!harness().runUntil([&] { return ball().retbu && ball().retbu->activeSelf(); }, seconds)) {
            return false;
        }
        return harness().pressButton("ResetButton");
    }

    // Runs until the delivery in play has been reset, by whatever settles it (the
    // keeper, a fielder's return, a boundary, a dismissal), pressing the manual
    // reset if it is offered. False if the scene changed or nothing reset it.
    bool settleDelivery(float seconds = 15) {
        const bool settled = harness().runUntil(
            [&] {
                if (!game::ControllerScript::instance) {
                    return true;
                }
                if (ball().retbu && ball().retbu->activeSelf()) {
                    harness().pressButton("ResetButton");
                }
                return ball().reseted;
            },
            seconds);
        return settled && game::ControllerScript::instance;
    }

    // With the field cleared a ball that passes the stumps runs on to the rope;
    // this one dies in the grass behind them instead, and nothing settles it.
    bool ballDiesBehindTheStumps() {
        if (!runUntilBallZ(22.0f)) {
            return false;
        }
        ball().Stopball();
        return true;
    }

    // Sets the captain's field for the delivery in play (he sets it at each reset):
    // `positions` in place of his attacking field of the first balls.
    void setField(const std::vector<const char*>& positions) {
        game::FieldSetting& captain = *game::FieldSetting::instance;
        captain.attacking = positions;
        captain.SetTheField();
        for (platform::GameObject* figure : game::feildset::instance->fielders) {
            figure->getComponent<game::Fielde>()->ResetField();
        }
    }

    // Takes the keeper and the fielders out of play, so that only the bowler, a
    // boundary, a dismissal or the manual reset settles a delivery: for the cases
    // about the ball's own flight.
    void clearTheField() {
        if (platform::GameObject* keeper = runtime().find("Keeper")) {
            keeper->setActive(false);
        }
        if (game::feildset::instance) {
            for (platform::GameObject* fielder : game::feildset::instance->fielders) {
                fielder->setActive(false);
            }
        }
    }

  private:
    std::uint32_t seed_;
    std::unique_ptr<platform::Harness> harness_;
};

}  // namespace testing_support
