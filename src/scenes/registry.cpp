#include "scenes/registry.h"

namespace scenes {

void registerAll(platform::Runtime& runtime) {
    // An empty main menu until the menus exist.
    runtime.registerScene("mainmenu", [](platform::Runtime&) {});
}

}  // namespace scenes
