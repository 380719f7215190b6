#pragma once
// The real scene "balling" driven headless with a fixed seed: the player's
// controls through pointer events, the computer's choices readable and, for the
// cases about one outcome, settable before the release.
#include <gtest/gtest.h>

#include <memory>

#include "batsmen/batsmanmove.h"
#include "bowling/ball.h"
#include "bowling/ball_controller.h"
#include "bowling/bat_ai.h"
#include "bowling/controller.h"
#include "bowling/manager.h"
#include "bowling/marker_dragger_script.h"
#include "fielding/feildset.h"
#include "match/over.h"
#include "match/wicketnoball.h"
#include "platform/harness.h"
#include "platform/widgets.h"
#include "scenes/balling.h"
#include "scenes/registry.h"
#include "support/innings_fixture.h"

namespace testing_support {

class BallingSceneTest : public MatchStateTest {
  protected:
    explicit BallingSceneTest(std::uint32_t seed = 11) : seed_(seed) { restart(); }

    void restart() {
        harness_ = std::make_unique<platform::Harness>(seed_);
        scenes::registerAll(harness_->runtime());
    }

    void loadBalling() { harness().load("balling"); }
    platform::Harness& harness() { return *harness_; }
    platform::Runtime& runtime() { return harness().runtime(); }
    game::BallController& ball() { return *game::BallController::instance; }
    game::ball& bowler() { return *game::ball::instance; }
    game::Batsmanmove& striker() { return *game::Batsmanmove::instance; }
    platform::GameObject& marker() { return *ball().marker; }
    double now() { return runtime().time().time(); }

    // A drag on the marker's surface from its middle by `delta`, in even moves.
    void dragMarker(platform::Vec2 delta, int moves = 4) {
        const platform::Rect& surface = scenes::balling::kMarkerSurface;
        const platform::Vec2 from = surface.center();
        harness().swipe(from, from + delta, moves);
    }
    // The drag that takes the marker from where it is to (x, z).
    void dragMarkerTo(float x, float z) {
        const platform::Vec3 at = marker().transform().position();
        dragMarker(platform::Vec2((x - at.x) / game::MarkerDraggerScript::kScaleDownDragBy,
                                  (z - at.z) / game::MarkerDraggerScript::kScaleDownLengthDragBy));
    }

    // The player's delivery: the marker where the test wants it (dragged there
    // through the surface), the speed slider and the type button, then "Bowl".
    void bowl() { ASSERT_TRUE(harness().pressButton("BowlButton")); }

    bool runUntilReleased(float seconds = 6) {
        return harness().runUntil([&] { return game::BallController::instance && ball().isBallThrown; },
                                  seconds);
    }
    bool runUntilBallZ(float z, float seconds = 3) {
        return harness().runUntil([&] { return ball().transform().position().z >= z; }, seconds);
    }

    // The computer's choice for this delivery, overriding its draw at the release.
    struct Choice {
        int timing;
        float angle;
        float elevation;
    };
    // Releases the ball and puts the computer's choice in place of its draw.
    void releaseWith(const Choice& choice) {
        bowl();
        ASSERT_TRUE(runUntilReleased());
        ball().timing = choice.timing;
        ball().angles = choice.angle;
        game::BatAi::instance->timings = choice.timing;
        game::BatAi::instance->drangangle = choice.angle;
        game::Controller::instance->BatElevation(choice.elevation);
        // The scene's own bat speed, not the power the computer chose for its stroke.
        game::Manager::instance->ChangeBatSpeed();
    }

    // Runs until the delivery in play has been reset by whatever settles it (the
    // manual reset is never pressed); false if nothing did or the scene changed.
    bool settleDelivery(float seconds = 16) {
        const bool settled = harness().runUntil(
            [&] { return !game::BallController::instance || (ball().reseted && !bowler().isBallThrown); },
            seconds);
        return settled && game::BallController::instance;
    }

  private:
    std::uint32_t seed_;
    std::unique_ptr<platform::Harness> harness_;
};

}  // namespace testing_support
