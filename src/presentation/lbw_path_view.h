#pragma once
// The ball's path to the stumps, drawn for a moment when a leg-before is given:
// a tube from where the ball struck the pads along the path the umpire read, to
// the stumps. It watches the appeals the delivered ball records and draws the
// latest one given out, until the delivery has been signalled and reset.
#include <memory>

#include "match/lbw.h"
#include "platform/behaviour.h"
#include "platform/renderable.h"

namespace game {

class LbwPathView : public platform::Behaviour {
  public:
    // From the pads, through the umpire's signal, to the reset.
    static constexpr double kShownSeconds = 4.0;
    static constexpr float kTubeRadius = 0.028f;
    static constexpr int kTubeSides = 8;

    platform::MeshRenderer* tube = nullptr;  // on an object of its own, shown while the path is

    // The tube along a path's points: a ring of sides at every point, joined.
    static std::shared_ptr<const platform::Mesh> TubeAlong(const LbwPath& path, float radius, int sides);

    void onStart() override;
    void onFrame() override;

  private:
    long seen_ = 0;
    double shownUntil_ = -1;
};

}  // namespace game
