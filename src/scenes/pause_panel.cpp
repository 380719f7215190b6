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
    pauseButton.getComponent<platform::Button>()->picture = "pause";

    // Covers the whole screen, so the swipe and every control under it wait too.
    GameObject& pan = runtime.createObject("pan");
    pan.addComponent<platform::Image>(Rect{0, 0, kScreenWidth, kScreenHeight}, "panel").blocksPointer = true;
    caption(runtime, "PausedTitle", Rect{340, 470, 600, 80}, "Paused", 60, &pan);
    button(
        runtime, "Resume", Rect{480, 372, 320, kButtonHeight}, "Resume", [&pause] { pause.Resume(); }, &pan);
    // A finger's gap between the three.
    soundToggle(runtime, Rect{480, 268, 320, kButtonHeight}, &pan);
    settingsNotice(runtime, Rect{240, 30, 800, 60}, &pan);
    button(
        runtime, "PauseMenu", Rect{480, 164, 320, kButtonHeight}, "Main menu", [&pause] { pause.menu(); },
        &pan);
    // In a tournament the way out is not free, and the player is told before choosing it.
    if (game::Forwarder::instance && game::Forwarder::instance->Cup) {
        caption(runtime, "PauseWarning", Rect{240, 95, 800, 50},
                "Leaving a tournament match counts as a loss", 30, &pan);
    }
    pan.setActive(false);
    pause.pan = &pan;
}

}  // namespace scenes
