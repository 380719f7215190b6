#include "platform/camera.h"

#include "platform/runtime.h"

namespace platform {

float Camera::aspect() const {
    const Vec2 screen = runtime().screenSize();
    const float width = screen.x * viewport.width;
    const float height = screen.y * viewport.height;
    return height > 0 ? width / height : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // Camera space in the game's axes (x right, y up, z ahead), then z mirrored into
    // OpenGL's view space, which looks along -z. The mirror turns triangle winding
    // round: the renderer culls with that in mind.
    const Transform& transform = gameObject().transform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), transform.position()) * glm::mat4_cast(transform.rotation());
    return glm::scale(glm::mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(fieldOfView * kRadiansPerDegree, aspect(), nearPlane, farPlane);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
    const Transform& transform = gameObject().transform();
    const float distance = glm::dot(world - transform.position(), transform.forward());
    if (std::abs(clip.w) < 1e-6f) {
        return Vec3(0.5f, 0.5f, distance);
    }
    const Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 point = worldToViewportPoint(world);
    const Vec2 screen = runtime().screenSize();
    return Vec3((viewport.x + point.x * viewport.width) * screen.x,
                (viewport.y + point.y * viewport.height) * screen.y, point.z);
}

}  // namespace platform
