/*
 * Finds controls by name in the running game and works them by queuing pointer events at their
 * place on the screen.
 */
#include "app/screen_bot.h"

#include <algorithm>

namespace app {

ScreenBot::ScreenBot(platform::Runtime& runtime, BotSettings settings)
    : runtime_(runtime), settings_(settings), random_(settings.seed) {
    // A skill outside 0 to 1 is held at the nearer end, so 1.5 becomes 1.
    settings_.skill = std::clamp(settings_.skill, 0.0f, 1.0f);
}

bool ScreenBot::shown(const char* name) const {
    return runtime_.find(name) != nullptr;
}

// Down and up are queued as a pair, so a tap does not leave a press held.
void ScreenBot::tapAt(platform::Vec2 point) {
    runtime_.input().queuePointer({platform::PointerPhase::Down, point, 0});
    runtime_.input().queuePointer({platform::PointerPhase::Up, point, 0});
}

void ScreenBot::tap(const char* name) {
    platform::GameObject* object = runtime_.find(name);
    if (auto* widget = object ? object->getComponent<platform::Widget>() : nullptr) {
        tapAt(widget->screenRect().center());
    }
}

platform::Slider* ScreenBot::slider(const char* name) const {
    platform::GameObject* object = runtime_.find(name);
    return object ? object->getComponent<platform::Slider>() : nullptr;
}

void ScreenBot::tapSlider(const platform::Slider& slider, float fraction) {
    // Presses map onto the knob's track, which is inset from the slider's ends.
    const platform::SliderLayout track = slider.layout();
    // On a track from 100 to 300, a fraction of 0.25 is tapped at 150.
    tapAt(platform::Vec2(track.trackLeft + (track.trackRight - track.trackLeft) * fraction, track.middle));
}

}  // namespace app
