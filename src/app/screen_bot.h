#pragma once
// What both autoplay bots share: they read the screen as a player does (which
// objects are shown, where a control sits) and act only through the pointer.
#include <cstdint>
#include <random>

#include "platform/runtime.h"
#include "platform/widgets.h"

namespace app {

struct BotSettings {
    // 1: plays as a practised player, with a small spread;
    // 0: plays at random (the batting bot swipes at a random moment of the delivery).
    float skill = 1.0f;
    std::uint32_t seed = 1;
};

class ScreenBot {
  protected:
    ScreenBot(platform::Runtime& runtime, BotSettings settings);

    // The object of this name is on the screen.
    bool shown(const char* name) const;
    // A tap on the middle of the named control, if it is shown.
    void tap(const char* name);
    void tapAt(platform::Vec2 point);
    // The named slider, if it is shown.
    platform::Slider* slider(const char* name) const;
    // A tap that sets the slider to `fraction` of its range.
    void tapSlider(const platform::Slider& slider, float fraction);

    platform::Runtime& runtime_;
    BotSettings settings_;
    std::mt19937 random_;
};

}  // namespace app
