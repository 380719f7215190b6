#pragma once
// The ball's path to the stumps, drawn for a moment when a leg-before is given:
// a tube from where the ball pitched to where it struck the pads, and on from
// there in another shade along the path the umpire read, to the stumps. It
// watches the appeals the delivered ball records and draws the latest one given
// out, until the delivery has been signalled and reset.
#include <memory>
#include <vector>

#include "match/lbw.h"
#include "platform/behaviour.h"
#include "platform/renderable.h"

namespace game {

class LbwPathView : public platform::Behaviour {
  public:
    // From the pads, through the umpire's signal, to the reset.
    static constexpr double kShownSeconds = 4.0;
    // About the ball's width, so that it reads from the bowler's end.
    static constexpr float kTubeRadius = 0.04f;
    static constexpr int kTubeSides = 8;
    // Multiplied with the renderer's material (white, unlit): the ball's own path
    // cyan, the predicted one magenta, shades no side's kit wears.
    static constexpr platform::Vec3 kTravelledShade{0.2f, 0.9f, 1.0f};
    static constexpr platform::Vec3 kPredictedShade{1.0f, 0.2f, 0.85f};

    platform::MeshRenderer* tube = nullptr;  // on an object of its own, shown while the path is

    // A tube along `points`: a ring of sides at every point, joined, in one shade.
    static void AddTube(platform::Mesh& mesh, const std::vector<platform::Vec3>& points, float radius,
                        int sides, platform::Vec3 shade);
    // Both parts of an appeal's path.
    static std::shared_ptr<const platform::Mesh> PathMesh(const LbwPath& path);

    void onStart() override;
    void onFrame() override;

  private:
    long seen_ = 0;
    double shownUntil_ = -1;
};

}  // namespace game
