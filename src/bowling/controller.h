#pragma once
// The computer batsman's bat: it holds the stroke's loft, turns to the stroke's
// direction when the ball reaches the chosen timing zone, and hands the stroke
// to the ball, which is struck only inside the impact volume. The bat sounds on
// every swing, hit or miss.
#include "batsmen/bat_base.h"
#include "bowling/ball_controller.h"

namespace game {

class Controller : public BatBase<Controller, BallController> {
  public:
    bool ballWithinReach() const { return true; }
};

}  // namespace game
