#pragma once
// The release trigger of the scene "batting".
#include "batting/controller_script.h"
#include "match/release_trigger.h"

namespace game {

class trigge : public ReleaseTrigger<trigge, ControllerScript> {};

}  // namespace game
