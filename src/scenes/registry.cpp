#include "scenes/registry.h"

#include "scenes/balling.h"
#include "scenes/batting.h"
#include "scenes/mainmenu.h"
#include "scenes/showcase.h"

namespace scenes {

void registerAll(platform::Runtime& runtime) {
    runtime.registerScene("mainmenu", buildMainMenu);
    runtime.registerScene("showcase", buildShowcase);
    registerBattingScenes(runtime);
    registerBallingScene(runtime);
}

}  // namespace scenes
