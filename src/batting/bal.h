#pragma once
// The computer bowler of the scene "batting": runs in after the pause, watches
// the ball after the release and, when it comes back within reach, takes it and
// resets the field for the next delivery. Its rows of the bowlers' table of
// differences; the bowler itself is told in match/bowler_base.h.
#include "batting/controller_script.h"
#include "batting/trigge.h"
#include "match/bowler_base.h"

namespace game {

struct balRows {
    static constexpr Innings innings = Innings::batting;
    using Trigger = trigge;
    using Controller = ControllerScript;
    static constexpr float reach = 3.0f;
    static void releaseField(feildset& field) { field.Nos(); }
    static constexpr bool showsPanelWhileHolding = false;
    // A reset while he held the ball (a judge's, the reset button's) settled the delivery.
    static constexpr bool dropsStaleHold = true;
    static constexpr bool standsReadyAtReset = false;
    static constexpr bool resetsCamera = true;
};

class bal : public BowlerBase<bal, balRows> {
  public:
    platform::GameObject* baller = nullptr;
};

}  // namespace game
