#include "presentation/lbw_path_view.h"

#include <cmath>
#include <cstdint>

#include "platform/object.h"
#include "platform/time.h"

namespace game {

void LbwPathView::AddTube(platform::Mesh& mesh, const std::vector<platform::Vec3>& points, float radius,
                          int sides, platform::Vec3 shade) {
    if (points.size() < 2 || sides < 3) {
        return;
    }
    constexpr float kTurn = 6.2831853f;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const platform::Vec3 along =
            glm::normalize(points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]);
        // Two directions square to the path: the path runs mostly along z, never straight up.
        const platform::Vec3 side = glm::normalize(glm::cross(along, platform::Vec3(0, 1, 0)));
        const platform::Vec3 up = glm::cross(side, along);
        for (int corner = 0; corner < sides; ++corner) {
            const float phi = kTurn * static_cast<float>(corner) / static_cast<float>(sides);
            const platform::Vec3 out = side * std::cos(phi) + up * std::sin(phi);
            mesh.vertices.push_back({points[i] + out * radius, out, shade});
        }
    }
    const auto ring = static_cast<std::uint32_t>(sides);
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        for (std::uint32_t corner = 0; corner < ring; ++corner) {
            const std::uint32_t a = first + i * ring + corner;
            const std::uint32_t b = first + i * ring + (corner + 1) % ring;
            const std::uint32_t c = a + ring;
            const std::uint32_t d = b + ring;
            // Both windings: seen from inside or out, whichever way the renderer mirrors.
            mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c, a, d, b, a, c, d});
        }
    }
}

std::shared_ptr<const platform::Mesh> LbwPathView::PathMesh(const LbwPath& path) {
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->name = "lbw-path";
    // What the ball did, from where it pitched to the pads, then what it would have done.
    if (path.pitched) {
        AddTube(*mesh, {path.pitchedAt, path.impact}, kTubeRadius, kTubeSides, kTravelledShade);
    }
    AddTube(*mesh, path.points, kTubeRadius, kTubeSides, kPredictedShade);
    return mesh;
}

void LbwPathView::onStart() {
    // Only appeals made from now on: the last innings' stays unseen.
    seen_ = LbwRecord::count();
    if (tube) {
        tube->gameObject().setActive(false);
    }
}

void LbwPathView::onFrame() {
    if (!tube) {
        return;
    }
    if (LbwRecord::count() != seen_) {
        seen_ = LbwRecord::count();
        const LbwPath& path = LbwRecord::last();
        if (path.out) {
            tube->mesh = PathMesh(path);
            tube->gameObject().setActive(true);
            shownUntil_ = time().time() + kShownSeconds;
        }
    }
    if (shownUntil_ >= 0 && time().time() >= shownUntil_) {
        shownUntil_ = -1;
        tube->gameObject().setActive(false);
    }
}

}  // namespace game
