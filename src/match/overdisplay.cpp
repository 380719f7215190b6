/*
 * Each frame writes the over label from the ball of the innings that balorbat selects, so fstdigit
 * 1 and teover 4 read "over: 1.4"; without a label or ball the text stays as it was.
 */
#include "match/overdisplay.h"

#include <string>

#include "batting/delivered_ball.h"
#include "match/wicketnoball.h"

namespace game {

void Overdisplay::onStart() {
    ov = gameObject().getComponent<platform::Label>();
}

void Overdisplay::onFrame() {
    const bool batting = Wicketnoball::instance && Wicketnoball::instance->balorbat;
    const DeliveredBall* ball = DeliveredBall::of(batting ? Innings::batting : Innings::balling);
    if (!ov || !ball) {
        return;
    }
    ov->text = "over: " + std::to_string(ball->fstdigit) + "." + std::to_string(ball->teover);
}

}  // namespace game
