/*
 * Turns repeated key-down reports into a single press and hands over queued pointer events once,
 * in arrival order, leaving the queue empty.
 */
#include "platform/input.h"

namespace platform {

void Input::setKeyHeld(const std::string& key, bool held) {
    if (held) {
        if (heldKeys_.insert(key).second) {
            queuedPresses_.insert(key);
        }
    } else {
        heldKeys_.erase(key);
    }
}

std::vector<PointerEvent> Input::takeQueued() {
    std::vector<PointerEvent> events;
    events.swap(queued_);
    return events;
}

}  // namespace platform
