/*
 * Turns the state of the ball and the boundary judges into one-off sounds, by polling once a
 * frame. Flags remember what has been played since the ball was last waiting to be thrown, so a
 * state that lasts many frames is heard once.
 */
#include "presentation/crowd_sound.h"

#include <cmath>

#include "batting/delivered_ball.h"
#include "match/boundary.h"
#include "presentation/cambal.h"

namespace game {

namespace {

void play(platform::AudioSource* source) {
    if (source) {
        source->play();
    }
}

bool boundaryScored(bool batting) {
    const BoundaryJudge* judge = batting ? static_cast<BoundaryJudge*>(boundary::instance.get())
                                         : static_cast<BoundaryJudge*>(Aiboundary::instance.get());
    return judge && (judge->fourr || judge->sixx);
}

}  // namespace

void CrowdSound::onStart() {
    play(murmur);
}

void CrowdSound::onFrame() {
    const bool runningIn = Cambal::instance && Cambal::instance->yes;
    if (runningIn && !runUp_) {
        play(swell);
    }
    runUp_ = runningIn;
    if (!ball) {
        return;
    }
    // Until the throw, each frame rearms both sounds and puts the last depth back to 0, short of
    // the stumps.
    if (!ball->isBallThrown) {
        cheered_ = groaned_ = false;
        lastZ_ = 0;
        return;
    }
    const bool wicket = ball->wicket && ball->wicket->activeSelf();
    if (!cheered_ && (wicket || boundaryScored(DeliveredBall::of(Innings::batting) == ball))) {
        cheered_ = true;
        play(cheer);
    }
    // Beaten: past the stumps with no stroke made, close to them and low enough to have hit them.
    const platform::Vec3 at = ball->transform().position();
    // Comparing two frames catches the crossing though no frame lands on it: 18.2 then 19.0
    // straddles the default 18.7.
    if (!groaned_ && !wicket && !ball->toed && !ball->notwide && lastZ_ < stumpsZ && at.z >= stumpsZ &&
        std::fabs(at.x) < kNearMissHalfWidth && at.y < 1.2f) {
        groaned_ = true;
        play(groan);
    }
    lastZ_ = at.z;
}

}  // namespace game
