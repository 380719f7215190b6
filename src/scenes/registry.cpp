/*
 * Hands the runtime to the menu, batting and balling registrars, and binds the name "showcase" to
 * its builder directly.
 */
#include "scenes/registry.h"

#include "scenes/balling.h"
#include "scenes/batting.h"
#include "scenes/mainmenu.h"
#include "scenes/showcase.h"

namespace scenes {

void registerAll(platform::Runtime& runtime) {
    registerMenuScenes(runtime);
    runtime.registerScene("showcase", buildShowcase);
    registerBattingScenes(runtime);
    registerBallingScene(runtime);
}

}  // namespace scenes
