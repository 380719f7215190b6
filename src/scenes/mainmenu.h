#pragma once
// The main menu: where the game opens, and the scene that carries the settings
// object that lives through the whole run.
#include "platform/runtime.h"

namespace scenes {

void buildMainMenu(platform::Runtime& runtime);

}  // namespace scenes
