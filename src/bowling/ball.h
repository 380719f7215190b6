#pragma once
// The player's bowler in the scene "balling": a control starts his run-up; after
// the release he watches the ball and, when a return brings it within reach,
// takes it and resets the scene for the next delivery. Its rows of the bowlers'
// table of differences; the bowler itself is told in match/bowler_base.h.
#include "bowling/ball_controller.h"
#include "bowling/trigger.h"
#include "match/bowler_base.h"

namespace game {

struct ballRows {
    static constexpr Innings innings = Innings::balling;
    using Trigger = trigger;
    using Controller = BallController;
    static constexpr float reach = 2.0f;
    static void releaseField(feildset& field) { field.No(); }
    // The reset panel is offered while he holds the returned ball.
    static constexpr bool showsPanelWhileHolding = true;
    // The player may press the reset while he holds the ball: that settles it.
    static constexpr bool dropsStaleHold = true;
    static constexpr bool standsReadyAtReset = true;
    // The manager's reset puts the camera back in this scene.
    static constexpr bool resetsCamera = false;
};

class ball : public BowlerBase<ball, ballRows> {
  public:
    // Moves him and his mark to the other side of the stumps, between deliveries.
    void SwitchSide();
};

}  // namespace game
