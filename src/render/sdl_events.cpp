/*
 * Sorts one SDL event at a time into an Outcome for the caller and, for pointer and key events,
 * passes the result on to platform::Input. The mouse reports as pointer 0 and fingers are numbered
 * from 1, so the two never share a number. State is kept between calls, namely whether the left
 * button is held and which fingers are down, and it is used to drop moves and releases that had no
 * press before them. One translator therefore has to see the events in the order SDL delivered
 * them.
 */
#include "render/sdl_events.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace render {

using platform::PointerEvent;
using platform::PointerPhase;
using platform::Vec2;

namespace {

// How long ago, by SDL's clock, an event with this timestamp happened (0 when it has none);
// never more than a second, whatever a stale stamp says.
float ageOf(Uint32 timestamp) {
    if (timestamp == 0) {
        return 0;
    }
    const Uint32 now = SDL_GetTicks();
    // Both values are unsigned, so subtracting a stamp that is ahead of the clock would wrap to a
    // huge age; it gives 0 instead. A stamp of 4000 read at 4250 gives 0.25 seconds.
    return now > timestamp ? std::min(1.0f, static_cast<float>(now - timestamp) / 1000.0f) : 0.0f;
}

}  // namespace

std::string EventTranslator::keyName(int keycode) {
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));
    for (char& character : name) {
        // std::tolower is undefined for negative values other than EOF, and a non-ASCII byte is
        // negative where char is signed.
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return name;
}

EventTranslator::Outcome EventTranslator::translate(const SDL_Event& event, platform::Input& input,
                                                    const ScreenArea& window, Vec2 windowSize) {
    switch (event.type) {
        case SDL_QUIT:
            return Outcome::Quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                return Outcome::Quit;
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED) {
                return Outcome::Resized;
            }
            if (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                return Outcome::Hidden;
            }
            return Outcome::Ignored;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL marks the mouse events it makes out of touches with this id; taking them as well
            // would report one finger twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return Outcome::Ignored;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseHeld_) {
                return Outcome::Ignored;  // a release we never saw pressed, or a double press
            }
            mouseHeld_ = down;
            const Vec2 position = window.toLogical(Vec2(event.button.x, event.button.y));
            input.queuePointer(PointerEvent{down ? PointerPhase::Down : PointerPhase::Up, position, 0,
                                            ageOf(event.button.timestamp)});
            return Outcome::Input;
        }
        case SDL_MOUSEMOTION: {
            // Like a finger, the mouse points only while pressed.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) {
                return Outcome::Ignored;
            }
            const Vec2 position = window.toLogical(Vec2(event.motion.x, event.motion.y));
            input.queuePointer(PointerEvent{PointerPhase::Move, position, 0, ageOf(event.motion.timestamp)});
            return Outcome::Input;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const long long id = static_cast<long long>(event.tfinger.fingerId);
            // A finger at x 0.5 in a window 800 wide stands at 400 before the mapping to logical
            // units.
            const Vec2 position =
                window.toLogical(Vec2(event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y));
            auto found = fingers_.find(id);
            if (event.type == SDL_FINGERDOWN) {
                if (found != fingers_.end()) {
                    return Outcome::Ignored;
                }
                const int number = nextFinger_++;
                fingers_[id] = number;
                input.queuePointer(
                    PointerEvent{PointerPhase::Down, position, number, ageOf(event.tfinger.timestamp)});
                return Outcome::Input;
            }
            if (found == fingers_.end()) {
                return Outcome::Ignored;
            }
            const int number = found->second;
            if (event.type == SDL_FINGERUP) {
                fingers_.erase(found);
                // With fingers 1 and 2 down, lifting 1 leaves the next number at 3, so a new
                // finger can't be mistaken for one still down.
                if (fingers_.empty()) {
                    nextFinger_ = 1;
                }
            }
            input.queuePointer(
                PointerEvent{event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, position,
                             number, ageOf(event.tfinger.timestamp)});
            return Outcome::Input;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Only the first press and the release change the held state, so SDL's repeats are
            // dropped.
            if (event.key.repeat) {
                return Outcome::Ignored;
            }
            input.setKeyHeld(keyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return Outcome::Input;
        default:
            return Outcome::Ignored;
    }
}

}  // namespace render
