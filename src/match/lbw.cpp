#include "match/lbw.h"

#include <cmath>

namespace game {

namespace {
// The path is drawn and judged in steps this long: a few millimetres of flight.
constexpr float kPathStepSeconds = 0.005f;
// Past this the ball has stopped short of the stumps (it never comes to them).
constexpr float kPathLongestSeconds = 1.0f;
// A ball that drops onto the pitch again on its way keeps this much of its fall.
constexpr float kSecondBounceKeeps = 0.5f;
}  // namespace

LbwPath judgeLbw(const WicketLine& wicket, bool pitched, platform::Vec3 pitchedAt, platform::Vec3 impact,
                 platform::Vec3 velocity, float gravity) {
    LbwPath path;
    path.appealed = true;
    path.pitched = pitched;
    path.pitchedAt = pitchedAt;
    path.impact = impact;
    path.impactVelocity = velocity;
    path.pitchedOutsideLeg = pitched && pitchedAt.x > wicket.legSideX;
    path.impactOutsideLeg = impact.x > wicket.legSideX;
    path.farDownThePitch = wicket.creaseZ - impact.z >= kLbwBenefitOfDoubtDistance;

    platform::Vec3 at = impact;
    platform::Vec3 moving = velocity;
    path.points.push_back(at);
    bool reached = false;
    for (float flown = 0; flown < kPathLongestSeconds && moving.z > 0; flown += kPathStepSeconds) {
        platform::Vec3 next = at + moving * kPathStepSeconds;
        moving.y += gravity * kPathStepSeconds;
        if (next.y < wicket.bottom + wicket.ballRadius && moving.y < 0) {
            next.y = wicket.bottom + wicket.ballRadius;
            moving.y = -moving.y * kSecondBounceKeeps;
        }
        if (next.z >= wicket.z) {
            // Where the step crosses the stumps' plane.
            const float share = (wicket.z - at.z) / (next.z - at.z);
            at = at + (next - at) * share;
            path.points.push_back(at);
            reached = true;
            break;
        }
        at = next;
        path.points.push_back(at);
    }
    path.atStumps = at;
    path.wouldHitStumps =
        reached && std::fabs(at.x) <= wicket.halfWidth && at.y <= wicket.top && at.y >= wicket.bottom;
    path.out =
        path.wouldHitStumps && !path.pitchedOutsideLeg && !path.impactOutsideLeg && !path.farDownThePitch;
    return path;
}

}  // namespace game
