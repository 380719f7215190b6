#include "scenes/pause_panel.h"

#include "menus/forwarder.h"
#include "menus/pausescrip.h"
#include "scenes/menu_style.h"

namespace scenes {

using platform::GameObject;
using platform::Rect;
using namespace menu_style;

void addPausePanel(platform::Runtime& runtime) {
    auto& pause = runtime.createObject("Pausescrip").addComponent<game::Pausescrip>();
    GameObject& pauseButton =
        button(runtime, "Paused", Rect{900, 628, 84, 84}, "", [&pause] { pause.Paused(); });
    // A HUD control: it keeps to its own place on the screen, not to the card's block.
    auto& pauseWidget = *pauseButton.getComponent<platform::Button>();
    pauseWidget.picture = "pause";
    pauseWidget.anchor = platform::Anchor::Automatic;
    pauseWidget.verticalAnchor = platform::VerticalAnchor::Automatic;

    // Covers the whole screen, so the swipe and every control under it wait too;
    // the choices stand on an opaque card, so no control of the innings shows
    // through them (the warning lay over the loft button).
    GameObject& pan = runtime.createObject("pan");
    auto& cover = pan.addComponent<platform::Image>(Rect{0, 0, kScreenWidth, kScreenHeight}, "panel");
    cover.blocksPointer = true;
    cover.anchor = platform::Anchor::Stretch;
    cover.verticalAnchor = platform::VerticalAnchor::Stretch;
    const bool tournament = game::Forwarder::instance && game::Forwarder::instance->Cup;
    // In a tournament the card grows downwards for the warning.
    const float bottom = tournament ? 76.0f : 140.0f;
    card(runtime, "PauseCard", Rect{300, bottom, 680, 580 - bottom}, &pan);
    caption(runtime, "PausedTitle", Rect{340, 476, 600, 80}, "Paused", 60, &pan);
    button(
        runtime, "Resume", Rect{480, 372, 320, kButtonHeight}, "Resume", [&pause] { pause.Resume(); }, &pan);
    // A finger's gap between the three.
    soundToggle(runtime, Rect{480, 268, 320, kButtonHeight}, &pan);
    settingsNotice(runtime, Rect{240, 30, 800, 60}, &pan);
    button(
        runtime, "PauseMenu", Rect{480, 164, 320, kButtonHeight}, "Main menu", [&pause] { pause.menu(); },
        &pan);
    // In a tournament the way out is not free, and the player is told before choosing it.
    if (tournament) {
        caption(runtime, "PauseWarning", Rect{320, 96, 640, 50},
                "Leaving a tournament match counts as a loss", 28, &pan);
    }
    pan.setActive(false);
    pause.pan = &pan;
}

}  // namespace scenes
