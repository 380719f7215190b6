#pragma once
// The dismissal banner says how the batsman is out: "BOWLED" when the ball broke
// the stumps, "CAUGHT BEHIND" when the keeper holds it, otherwise "CAUGHT".
// It watches the one wicket banner every judge shows, and names it as it appears.
#include <functional>

#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class DeliveredBall;

class DismissalBanner : public platform::Behaviour {
  public:
    platform::Image* banner = nullptr;            // the shared wicket banner
    const DeliveredBall* deliveredBall = nullptr;  // its `stupo`: the stumps were hit
    std::function<bool()> keeperHasBall;           // the keeper took the ball

    // The picture for the way the wicket fell.
    static const char* pictureFor(bool stumpsBroken, bool keeperHolds);

    void onFrame() override;
    // Also before each step: the banner may appear in a physics contact, and it
    // should be named before it is first drawn.
    void onPhysics() override { onFrame(); }

  private:
    bool named_ = false;
};

}  // namespace game
