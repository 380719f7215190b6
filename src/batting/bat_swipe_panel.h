#pragma once
// The full-screen swipe panel of the scene "batting": the first drag that grows
// to `minDrag` fixes the stroke's direction.
#include "platform/behaviour.h"

namespace game {

class BatSwipePanel : public platform::Behaviour {
  public:
    static platform::InstanceSlot<BatSwipePanel> instance;

    float minDrag = 0;  // screen units
    platform::Vec2 startTouchPosition{0.0f};
    platform::Vec2 newTouchPosition{0.0f};

    void onCreate() override;
    void onBeginDrag(platform::Vec2 position) override;
    void onDrag(platform::Vec2 position) override;
};

}  // namespace game
