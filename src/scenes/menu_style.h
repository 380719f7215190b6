#pragma once
// The look every screen around the matches shares: the ground behind a dark
// panel, large captions and buttons big enough for a thumb on a phone.
#include <array>
#include <functional>
#include <string>

#include "platform/runtime.h"
#include "platform/widgets.h"

namespace scenes::menu_style {

// The smallest side of a button: about a centimetre on a phone held sideways.
constexpr float kButtonHeight = 88.0f;
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;

// A menu screen is one block: its 1280x720 layout stays whole and centred on a
// screen of any shape (taller at 4:3, wider at 21:9), so nothing leaves its panel.
// The helpers below place their widgets so; a widget meant for a screen's edge or
// corner (the sound switch of the main menu) says so with its own anchors.
void keepInBlock(platform::Widget& widget);
// Every widget of the scene built so far that has not chosen its anchors joins
// the block (labels and pictures a builder made without these helpers too).
// Overlays of a higher layer (ads) keep their own.
void holdTogether(platform::Runtime& runtime);

// The stadium seen from `camera` looking at `target`.
void backdrop(platform::Runtime& runtime, platform::Vec3 camera, platform::Vec3 target);

// A dark panel; it takes presses so that nothing behind it does.
platform::GameObject& panel(platform::Runtime& runtime, const std::string& name, platform::Rect rect,
                            platform::GameObject* parent = nullptr);
// The same, opaque: for a page of text over another screen (help, a question, the
// pause card), where nothing under it may show through the words.
platform::GameObject& card(platform::Runtime& runtime, const std::string& name, platform::Rect rect,
                           platform::GameObject* parent = nullptr);
platform::GameObject& caption(platform::Runtime& runtime, const std::string& name, platform::Rect rect,
                              const std::string& text, float size = 34,
                              platform::GameObject* parent = nullptr);
platform::GameObject& button(platform::Runtime& runtime, const std::string& name, platform::Rect rect,
                             const std::string& text, std::function<void()> onClick,
                             platform::GameObject* parent = nullptr);

// The six sides' colours, by team index (0 red .. 5 yellow), as their buttons show them.
platform::Color teamColour(int index);

// A row of six colour buttons named `names` (team index order), centred at `y`.
void colourRow(platform::Runtime& runtime, const std::array<const char*, 6>& names, float y,
               const std::function<void(int)>& pick, platform::GameObject* parent);

// The same, each button calling its own handler of `screen` (team index order).
template <class Screen>
void colourRow(platform::Runtime& runtime, const std::array<const char*, 6>& names, float y, Screen& screen,
               const std::array<void (Screen::*)(), 6>& handlers, platform::GameObject* parent) {
    colourRow(
        runtime, names, y,
        [&screen, handlers](int index) { (screen.*handlers[static_cast<std::size_t>(index)])(); }, parent);
}

// The three innings lengths ("Two", "Five", "Ten"), centred at `y`, calling `screen`'s handlers.
void lengthRow(platform::Runtime& runtime, float y, const std::array<std::function<void()>, 3>& handlers,
               platform::GameObject* parent);
template <class Screen>
void lengthRow(platform::Runtime& runtime, float y, Screen& screen, platform::GameObject* parent) {
    lengthRow(runtime, y,
              {[&screen] { screen.Two(); }, [&screen] { screen.Five(); }, [&screen] { screen.Ten(); }},
              parent);
}

// The save file's notice (a failed save; with `withReadProblem` also a saved tournament
// that could not be read), in `rect`, empty while there is nothing to tell.
void saveNotice(platform::Runtime& runtime, platform::Rect rect, bool withReadProblem);
// Where a setting is changed: the line that says the settings could not be read or saved (once).
void settingsNotice(platform::Runtime& runtime, platform::Rect rect, platform::GameObject* parent = nullptr);

// The sound on/off switch: a button that says which it is, kept in the player's settings
// and applied to music and effects at once.
platform::GameObject& soundToggle(platform::Runtime& runtime, platform::Rect rect,
                                  platform::GameObject* parent = nullptr);

// The menus' music object (it survives until the toss).
void menuMusic(platform::Runtime& runtime);

}  // namespace scenes::menu_style
