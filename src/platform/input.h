#pragma once
// Pointer and keyboard input. Mouse and touch feed one pointer; the window layer
// (or a test) queues events, and the runtime turns them into widget events at
// the start of each frame.
#include <set>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;   // logical screen units, origin bottom-left, y up
    int finger = 0;  // 0 for the mouse; touch fingers count from 1 in the order they landed
    // How long before it was queued the event happened, in seconds (0: just now). A stalled
    // frame takes several events at once; their own times keep them apart.
    float age = 0;
};

class Input {
  public:
    void queuePointer(PointerEvent event) { queued_.push_back(event); }
    // Keys by name ("a", "space", ...), as the window layer reports them.
    // A key going down also counts as one press, seen by the next frame only.
    void setKeyHeld(const std::string& key, bool held);
    bool keyHeld(const std::string& key) const { return heldKeys_.count(key) > 0; }
    // The key went down since the frame before this one (held keys do not repeat).
    bool keyPressed(const std::string& key) const { return pressedKeys_.count(key) > 0; }

    // With multi-touch off only the first finger down is followed; the others are ignored.
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    bool pointerDown() const { return pointerDown_; }
    // The pointer went down since the frame before this one, even if it was let go again
    // before this frame: a quick tap is never missed.
    bool pointerPressed() const { return pointerPressed_; }
    Vec2 pointerPosition() const { return pointerPosition_; }

  private:
    friend class Runtime;
    friend class WidgetInput;
    std::vector<PointerEvent> takeQueued();

    std::vector<PointerEvent> queued_;
    std::set<std::string> heldKeys_;
    std::set<std::string> queuedPresses_;
    std::set<std::string> pressedKeys_;
    bool multiTouch_ = true;
    bool pointerDown_ = false;
    bool pointerPressed_ = false;
    int followedFinger_ = -1;
    Vec2 pointerPosition_{0, 0};
};

}  // namespace platform
