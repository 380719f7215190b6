#pragma once
// The pitch marker's drag surface: a drag moves the marker over the pitch within
// fixed bounds, until the ball is released.
#include "platform/behaviour.h"

namespace game {

class MarkerDraggerScript : public platform::Behaviour {
  public:
    // World units per screen unit of drag.
    static constexpr float kScaleDownDragBy = 0.05f;

    platform::GameObject* marker = nullptr;
    float boundaryPointX = 0;
    float minBoundaryPointZ = 0;
    float maxBoundaryPointZ = 0;
    float scaleDownDragBy = 0;
    platform::Vec2 startTouchPosition{0.0f};
    platform::Vec3 markerStartTouchPosition{0.0f};
    platform::Vec2 newTouchPosition{0.0f};

    void onCreate() override;
    void onBeginDrag(platform::Vec2 position) override;
    void onDrag(platform::Vec2 position) override;
};

}  // namespace game
