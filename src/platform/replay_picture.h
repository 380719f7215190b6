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
    // By object serial. An object drawn live that has no pose here is not drawn.
    std::unordered_map<std::uint64_t, Pose> poses;
    Vec3 cameraPosition{0.0f};
    Vec3 cameraTarget{0.0f, 0.0f, 1.0f};
    float fieldOfView = 30.0f;  // vertical, degrees
    // A line through these world points (the lbw's predicted path), empty for none.
    std::vector<Vec3> path;
    Color pathColour{1.0f, 0.25f, 0.2f, 0.95f};
};

}  // namespace platform
