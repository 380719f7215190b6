#pragma once
#include "platform/runtime.h"

namespace scenes {

// Registers every scene of the game with its builder.
void registerAll(platform::Runtime& runtime);

}  // namespace scenes
