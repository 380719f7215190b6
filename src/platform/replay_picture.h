#pragma once
// What an instant replay shows in place of the live picture: the poses of the
// scene's objects at one recorded moment, the camera it is seen from, and a path
// to draw over it. A replay fills it in; the renderer only reads it, so the
// match underneath plays on untouched.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/widgets.h"

namespace platform {

struct ReplayPicture {
    struct Pose {
        glm::mat4 world{1.0f};
        bool shown = true;
    };
    using Poses = std::unordered_map<std::uint64_t, Pose>;
    // By object serial: `poses`, else `changed`, else `base` (a recording's moment is its
    // first frame and what changed since, so nothing is copied to show it). An object drawn
    // live that has no pose in any of them is not drawn.
    Poses poses;
    const Poses* changed = nullptr;
    const Poses* base = nullptr;
    const Pose* find(std::uint64_t serial) const {
        for (const Poses* map : {&poses, changed, base}) {
            if (map) {
                const auto found = map->find(serial);
                if (found != map->end()) {
                    return &found->second;
                }
            }
        }
        return nullptr;
    }
    Vec3 cameraPosition{0.0f};
    Vec3 cameraTarget{0.0f, 0.0f, 1.0f};
    float fieldOfView = 30.0f;  // vertical, degrees
    // A line through these world points (the lbw's predicted path), empty for none.
    std::vector<Vec3> path;
    Color pathColour{1.0f, 0.25f, 0.2f, 0.95f};
};

}  // namespace platform
