#include "scenes/registry.h"

#include "scenes/batting.h"
#include "scenes/showcase.h"

namespace scenes {

void registerAll(platform::Runtime& runtime) {
    // An empty main menu until the menus exist.
    runtime.registerScene("mainmenu", [](platform::Runtime&) {});
    runtime.registerScene("showcase", buildShowcase);
    registerBattingScenes(runtime);
}

}  // namespace scenes
