#pragma once
// Leg before wicket: the umpire's reading of a delivery that struck the
// striker's pads before any bat touched it. The ball's path from the pad is
// carried on under gravity to the stumps' plane; the batsman is out if it would
// have hit them, unless the ball pitched outside leg stump, struck him outside
// the line of leg stump, or struck him well down the pitch. The reading is kept whole, path included, so that
// the scene can draw it and a replay can show it again.
#include <vector>

#include "platform/math.h"

namespace game {

// The striker's wicket as the umpire sees it: where its face stands and how far
// it reaches across (the ball's radius included) and up.
struct WicketLine {
    float z = 0;          // the stumps' front face
    float halfWidth = 0;  // from middle stump to the outer edge of either outer stump, plus the ball
    float bottom = 0;     // the pitch's top
    float top = 0;        // the bails' height, plus the ball
    float legSideX = 0;   // the outer edge of leg stump plus the ball: beyond it is outside leg (+x)
    float ballRadius = 0;
    float creaseZ = 0;  // his popping crease: how far down the pitch he was struck is read from it
};

// Struck this far down the pitch from his crease, the batsman has the benefit of
// the doubt: too much can happen between the pad and the stumps.
inline constexpr float kLbwBenefitOfDoubtDistance = 2.5f;

// One pad appeal, from the pad to the stumps.
struct LbwPath {
    bool appealed = false;  // the pads were struck on this delivery
    bool pitched = false;   // the ball bounced before it reached the pads
    platform::Vec3 pitchedAt{0.0f};
    platform::Vec3 impact{0.0f};  // where it struck the pad
    platform::Vec3 impactVelocity{0.0f};
    // The predicted path from the pad on: the impact first, then every 5 ms of
    // flight, ending at the stumps' plane (or where the ball would fall short of it).
    std::vector<platform::Vec3> points;
    platform::Vec3 atStumps{0.0f};  // where it reaches the stumps' plane
    bool pitchedOutsideLeg = false;
    bool impactOutsideLeg = false;
    bool farDownThePitch = false;  // struck beyond the benefit-of-the-doubt distance from his crease
    bool wouldHitStumps = false;
    bool out = false;
};

// Reads the appeal for a ball that struck the pads at `impact` moving with
// `velocity`, under `gravity` (y up, negative).
LbwPath judgeLbw(const WicketLine& wicket, bool pitched, platform::Vec3 pitchedAt, platform::Vec3 impact,
                 platform::Vec3 velocity, float gravity);

// The last appeal of the match so far, in either innings: the scene's path view
// draws it, and a replay may read it after the delivery is reset.
class LbwRecord {
  public:
    static const LbwPath& last() { return last_; }
    // Every appeal, numbered from 1 over the program's run, so a reader sees a new one.
    static long count() { return count_; }
    static void Record(const LbwPath& path) {
        last_ = path;
        ++count_;
    }

  private:
    static inline LbwPath last_{};
    static inline long count_ = 0;
};

}  // namespace game
