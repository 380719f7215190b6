#pragma once
// SDL's mouse, finger and key events turned into the runtime's input: mouse and
// touch feed one pointer in logical units (origin bottom-left, y up).
#include <map>
#include <string>

#include "platform/input.h"
#include "render/screen.h"

union SDL_Event;

namespace render {

class EventTranslator {
  public:
    // Hidden: the window went out of sight (minimised; in the browser, the page hidden by a call or another
    // app).
    enum class Outcome { Ignored, Input, Quit, Resized, Hidden };

    // `window` maps window coordinates (mouse) onto the logical screen; finger
    // events come normalised to the window and are scaled by `windowSize`.
    Outcome translate(const SDL_Event& event, platform::Input& input, const ScreenArea& window,
                      platform::Vec2 windowSize);

    // The runtime's name of an SDL key ("a", "space", "left", ...).
    static std::string keyName(int keycode);

  private:
    bool mouseHeld_ = false;
    // SDL's finger ids to the runtime's numbers: 1, 2, ... in the order they
    // landed, counted again from 1 once every finger is up.
    std::map<long long, int> fingers_;
    int nextFinger_ = 1;
};

}  // namespace render
