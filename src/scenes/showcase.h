#pragma once
// The development scene "showcase": the stadium, a figure in each kit cycling
// through its clips, a bouncing ball and one of each widget.
#include "platform/runtime.h"

namespace scenes {

void buildShowcase(platform::Runtime& runtime);

}  // namespace scenes
