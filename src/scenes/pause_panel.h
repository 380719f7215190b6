#pragma once
// The pause button and panel of the innings scenes.
#include "platform/runtime.h"

namespace scenes {

// Adds the pause button to the HUD and the (hidden) pause panel over everything
// built before it; call it last in an innings scene's builder.
void addPausePanel(platform::Runtime& runtime);

}  // namespace scenes
