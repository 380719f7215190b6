#pragma once
// The pitch marker's drag surface: a drag moves the marker over the pitch by the
// finger's travel, from wherever the finger lands, within fixed bounds, until the
// ball is released.
#include "platform/behaviour.h"

namespace game {

class MarkerDraggerScript : public platform::Behaviour {
  public:
    // World units per logical screen unit of drag (the screen is 720 units high).
    // On the smallest phone held sideways (390 CSS px high) the whole line, x -1
    // to 1, takes about 150 px of finger travel and the whole length, z 12 to
    // 18.5, about 300: a slip of a few pixels moves the marker a few centimetres.
    static constexpr float kScaleDownDragBy = 2.0f / 277.0f;
    static constexpr float kScaleDownLengthDragBy = 6.5f / 554.0f;

    platform::GameObject* marker = nullptr;
    float boundaryPointX = 0;
    float minBoundaryPointZ = 0;
    float maxBoundaryPointZ = 0;
    float scaleDownDragBy = 0;        // across the pitch (x)
    float scaleDownLengthDragBy = 0;  // along it (z)
    platform::Vec2 startTouchPosition{0.0f};
    platform::Vec3 markerStartTouchPosition{0.0f};
    platform::Vec2 newTouchPosition{0.0f};
    // Shown while a drag is held: the pitch's lengths, faintly, under the marker.
    platform::GameObject* lengthZones = nullptr;
    // The marker's upright pointer: shown until the ball is released, so that it
    // never stands in the ball's way.
    platform::GameObject* pointer = nullptr;

    void onCreate() override;
    void onFrame() override;
    void onBeginDrag(platform::Vec2 position) override;
    void onDrag(platform::Vec2 position) override;
    void onEndDrag(platform::Vec2 position) override;

  private:
    bool dragging_ = false;
};

}  // namespace game
