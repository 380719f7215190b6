#pragma once
// Cameras: several may be enabled; they draw in depth order into their viewport.
#include "platform/object.h"
#include "platform/widgets.h"

namespace platform {

class Camera : public Component {
  public:
    Camera() = default;
    bool enabled = true;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 500.0f;
    float depth = 0;            // higher draws later, on top
    Rect viewport{0, 0, 1, 1};  // fraction of the screen, origin bottom-left
    Color clearColor{0.45f, 0.65f, 0.9f, 1};
    bool clearsColor = true;  // a camera drawing over another may keep its picture

    // Aspect ratio of this camera's viewport on the runtime's screen.
    float aspect() const;
    // World (game axes) to OpenGL view space.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // A world point in viewport coordinates: x and y from 0 to 1 across the
    // camera's viewport (origin bottom-left), z the distance in front of the camera.
    Vec3 worldToViewportPoint(Vec3 world) const;
    // The same point in logical screen units.
    Vec3 worldToScreenPoint(Vec3 world) const;
};

}  // namespace platform
