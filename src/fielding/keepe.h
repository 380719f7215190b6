#pragma once
// The wicket-keeper of the scene "batting" (the player bats): its rows of the
// keepers' table of differences. The keeper itself is told in keeper_base.h.
#include "fielding/keeper_base.h"

namespace game {

struct keepeRows {
    static constexpr Innings innings = Innings::batting;
    static bool isCatch(int contacts) { return contacts == 0; }
    // `Tre` and `ReachBall` also drive the run and pick-up bools.
    static constexpr bool setsRunBools = true;
};

class keepe : public KeeperBase<keepe, keepeRows> {
  public:
    platform::Transform* ball = nullptr;
    float ccc = 0;
    platform::Transform* watchedBall() const { return ball; }
};

}  // namespace game
