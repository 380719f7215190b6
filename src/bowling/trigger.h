#pragma once
// The release trigger of the scene "balling".
#include "bowling/ball_controller.h"
#include "match/release_trigger.h"

namespace game {

class trigger : public ReleaseTrigger<trigger, BallController> {};

}  // namespace game
