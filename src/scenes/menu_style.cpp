/*
 * Builds the widgets that the menu screens share, from single panels and captions up to whole rows
 * of choices, along with the stadium behind them and the music. The basic builders create an
 * object, attach one widget and pass it through keepInBlock; the larger ones call these and then
 * adjust the widget they get back. Button handlers hold references to the runtime and to widgets,
 * so those must live as long as the handler can be called.
 */
#include "scenes/menu_style.h"

#include <array>
#include <memory>

#include "menus/audio.h"
#include "menus/back.h"
#include "menus/save_notice.h"
#include "menus/settings_notice.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/settings.h"
#include "scenes/stadium.h"

namespace scenes::menu_style {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::Runtime;
using platform::Vec3;

// Each axis is settled on its own and only when still Automatic, so a Stretch chosen earlier
// survives and a second call changes nothing. A caller that wants Automatic has to set it again
// after the helper returns, as the pause button does.
void keepInBlock(platform::Widget& widget) {
    if (widget.anchor == platform::Anchor::Automatic) {
        widget.anchor = platform::Anchor::Center;
    }
    if (widget.verticalAnchor == platform::VerticalAnchor::Automatic) {
        widget.verticalAnchor = platform::VerticalAnchor::Middle;
    }
}

// Sees only the objects that exist at the time of the call, so it belongs after the scene's
// builder, as in the records scene.
void holdTogether(Runtime& runtime) {
    for (GameObject* object : runtime.objects()) {
        for (platform::Widget* widget : object->getComponents<platform::Widget>()) {
            if (widget->layer == 0) {
                keepInBlock(*widget);
            }
        }
    }
}

void backdrop(Runtime& runtime, Vec3 camera, Vec3 target) {
    // This changes the runtime's physics, not only the view, and nothing here puts the old gravity
    // back.
    runtime.physics().setGravity(Vec3(0, -20, 0));
    buildStadium(runtime);
    addDecorativeWickets(runtime);
    addCamera(runtime, "MenuCamera", camera, target, 40.0f);
}

GameObject& panel(Runtime& runtime, const std::string& name, Rect rect, GameObject* parent) {
    GameObject& object = runtime.createObject(name, parent);
    auto& image = object.addComponent<platform::Image>(rect, "panel");
    image.blocksPointer = true;
    keepInBlock(image);
    return object;
}

GameObject& card(Runtime& runtime, const std::string& name, Rect rect, GameObject* parent) {
    GameObject& object = panel(runtime, name, rect, parent);
    object.getComponent<platform::Image>()->picture = "card";
    return object;
}

GameObject& caption(Runtime& runtime, const std::string& name, Rect rect, const std::string& text, float size,
                    GameObject* parent) {
    GameObject& object = runtime.createObject(name, parent);
    auto& label = object.addComponent<platform::Label>(rect, text, size);
    // Centred is only the starting point: callers that need wrapped or column text change the
    // align afterwards.
    label.align = platform::TextAlign::Center;
    keepInBlock(label);
    return object;
}

GameObject& button(Runtime& runtime, const std::string& name, Rect rect, const std::string& text,
                   std::function<void()> onClick, GameObject* parent) {
    GameObject& object = runtime.createObject(name, parent);
    // An empty onClick is accepted, for callers whose handler needs the widget or later objects
    // and so is set afterwards.
    auto& widget = object.addComponent<platform::Button>(rect, text, std::move(onClick));
    widget.fontSize = 34;
    keepInBlock(widget);
    return object;
}

void saveNotice(Runtime& runtime, Rect rect, bool withReadProblem) {
    // Dark behind the words, so they read over grass or a panel alike.
    GameObject& backing =
        panel(runtime, "SaveNoticeBacking", Rect{rect.x - 12, rect.y, rect.width + 24, rect.height});
    // Made before the caption so that it lies under the words, and hidden until there is something
    // to tell.
    backing.setActive(false);
    GameObject& object = caption(runtime, "SaveNotice", rect, "", 24);
    auto* label = object.getComponent<platform::Label>();
    // Left-aligned text wraps inside its box: a folder's path can be long.
    label->align = platform::TextAlign::Left;
    label->color = Color{1.0f, 0.62f, 0.35f, 1};
    auto& notice = object.addComponent<game::SaveNotice>();
    notice.label = label;
    notice.withReadProblem = withReadProblem;
    notice.backing = &backing;
}

void settingsNotice(Runtime& runtime, Rect rect, GameObject* parent) {
    // 12 units wider on each side than the text: a rect at x 240, width 800 gets a backing at x
    // 228, width 824.
    GameObject& backing = panel(runtime, "SettingsNoticeBacking",
                                Rect{rect.x - 12, rect.y, rect.width + 24, rect.height}, parent);
    backing.setActive(false);
    GameObject& object = caption(runtime, "SettingsNotice", rect, "", 24, parent);
    auto* label = object.getComponent<platform::Label>();
    label->align = platform::TextAlign::Left;
    label->color = Color{1.0f, 0.62f, 0.35f, 1};
    auto& notice = object.addComponent<game::SettingsNotice>();
    notice.label = label;
    notice.backing = &backing;
}

GameObject& soundToggle(Runtime& runtime, Rect rect, GameObject* parent) {
    const auto words = [](bool on) { return std::string(on ? "Sound: on" : "Sound: off"); };
    GameObject& object =
        button(runtime, "Sound", rect, words(platform::Settings::current().soundOn()), {}, parent);
    platform::Button& widget = *object.getComponent<platform::Button>();
    // Reads the setting at each press instead of remembering it, so the switch turns over the
    // current value. From on, a press stores false, mutes the audio and shows "Sound: off".
    widget.onClick = [&runtime, &widget, words] {
        auto& settings = platform::Settings::current();
        const bool on = !settings.soundOn();
        settings.setSoundOn(on);
        runtime.audio().setMuted(!on);
        widget.text = words(on);
    };
    return object;
}

Color teamColour(int index) {
    // Deep enough that the white caption reads on every one of them.
    static const std::array<Color, 6> colours{
        Color{0.80f, 0.12f, 0.12f, 0.95f}, Color{0.12f, 0.30f, 0.85f, 0.95f},
        Color{0.10f, 0.55f, 0.20f, 0.95f}, Color{0.62f, 0.64f, 0.68f, 0.95f},
        Color{0.08f, 0.08f, 0.10f, 0.95f}, Color{0.80f, 0.62f, 0.05f, 0.95f}};
    // The range is checked before the cast, since a negative index would become a huge one;
    // outside 0 to 5 the result is a default Color.
    return index >= 0 && index < 6 ? colours[static_cast<std::size_t>(index)] : Color{};
}

void colourRow(Runtime& runtime, const std::array<const char*, 6>& names, float y,
               const std::function<void(int)>& pick, GameObject* parent) {
    constexpr float kWidth = 160.0f;
    constexpr float kGap = 16.0f;
    // Six widths and five gaps make 1040, so the row starts at 120 and its last button ends at
    // 1160.
    const float left = (kScreenWidth - (6 * kWidth + 5 * kGap)) * 0.5f;
    // The row's buttons, so a choice can be shown: the others fade back.
    auto row = std::make_shared<std::array<platform::Button*, 6>>();
    for (int index = 0; index < 6; ++index) {
        const Rect rect{left + static_cast<float>(index) * (kWidth + kGap), y, kWidth, kButtonHeight};
        GameObject& object = button(
            runtime, names[static_cast<std::size_t>(index)], rect, game::teamName(index),
            [pick, index, row] {
                // Runs before the fading, which then touches all six buttons, so pick must leave
                // them in existence. The shared array outlives this function because each handler
                // holds a share of it.
                pick(index);
                for (int other = 0; other < 6; ++other) {
                    (*row)[static_cast<std::size_t>(other)]->color.a = other == index ? 1.0f : 0.35f;
                }
            },
            parent);
        platform::Button& widget = *object.getComponent<platform::Button>();
        // Until the first choice every button keeps its team colour's own alpha, 0.95.
        widget.color = teamColour(index);
        (*row)[static_cast<std::size_t>(index)] = &widget;
    }
}

void lengthRow(Runtime& runtime, float y, const std::array<std::function<void()>, 3>& handlers,
               GameObject* parent) {
    const std::array<const char*, 3> names{"Two", "Five", "Ten"};
    const std::array<const char*, 3> texts{"2 overs", "5 overs", "10 overs"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names, texts and handlers match by position. The buttons start at 290, 540 and 790, and
        // the last ends at 990, leaving 290 on both sides.
        button(runtime, names[i], Rect{290 + 250 * static_cast<float>(i), y, 200, kButtonHeight}, texts[i],
               handlers[i], parent);
    }
}

void menuMusic(Runtime& runtime) {
    GameObject& music = runtime.createObject("Audio");
    music.addComponent<platform::AudioSource>("menu", 0.5f, true);
    music.addComponent<game::Audio>();
}

}  // namespace scenes::menu_style
