#pragma once
namespace game {

// The kind of bowler bowling the over: the computer's deliveries follow it.
struct BowlerStyle {
    int ballType = 0;        // 0 pace (straight), 1 or 2 spin (turning to +x / -x)
    float paceKmh = 130.0f;  // his usual speed; each delivery varies around it
};

}  // namespace game
