#pragma once
// The wicket-keeper of the scene "balling" (the player bowls): its rows of the
// keepers' table of differences.
#include "fielding/keeper_base.h"

namespace game {

struct keeperRows {
    static constexpr Innings innings = Innings::balling;
    static bool isCatch(int contacts) { return contacts <= 0; }
    static constexpr bool setsRunBools = false;
};

class keeper : public KeeperBase<keeper, keeperRows> {
  public:
    platform::Transform* bal = nullptr;  // the ball
    platform::Transform* watchedBall() const { return bal; }
};

}  // namespace game
