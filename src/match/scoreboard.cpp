/*
 * Derives a match summary and the phase of the current delivery by reading the behaviours' live
 * flags, changing none of them. Both readers first map the active scene name to an innings, then
 * look up that innings' ball; without either they return nothing or DeliveryPhase::none.
 */
#include "match/scoreboard.h"

#include "batting/delivered_ball.h"
#include "fielding/feildset.h"
#include "match/boundary.h"
#include "match/delivery_reset.h"
#include "match/over.h"
#include "match/score.h"
#include "match/wicketnoball.h"

namespace game {

namespace {

std::optional<Innings> runningInnings(const platform::Runtime& runtime) {
    const std::string& scene = runtime.activeSceneName();
    if (scene == "batting") {
        return Innings::batting;
    }
    if (scene == "balling") {
        return Innings::balling;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Scoreboard> readScoreboard(const platform::Runtime& runtime) {
    const std::optional<Innings> innings = runningInnings(runtime);
    const DeliveredBall* ball = innings ? DeliveredBall::of(*innings) : nullptr;
    if (!ball) {
        return std::nullopt;
    }
    Scoreboard board;
    board.innings = *innings;
    board.runs = *innings == Innings::batting ? score::scorevalue : Aiscore::scorevalue;
    board.wickets = Wicketnoball::instance ? Wicketnoball::instance->countwick : 0;
    // One completed over and 4 balls, fstdigit 1 and teover 4, make 10.
    board.legalBalls = ball->fstdigit * 6 + ball->teover;
    board.length = Over::overs;
    return board;
}

DeliveryPhase deliveryPhase(const platform::Runtime& runtime) {
    const std::optional<Innings> innings = runningInnings(runtime);
    const DeliveredBall* ball = innings ? DeliveredBall::of(*innings) : nullptr;
    if (!ball) {
        return DeliveryPhase::none;
    }
    // Before the release the bowler's own IsBallThrown separates the run-up from the pause; with
    // no bowler found it counts as the pause.
    if (!ball->isBallThrown) {
        const InningsBowler* bowler = InningsBowler::of(*innings);
        return bowler && bowler->IsBallThrown() ? DeliveryPhase::waiting : DeliveryPhase::reset;
    }
    const BoundaryJudge* judge = BoundaryJudge::of(*innings);
    // One of these signs is enough to settle the ball. Behaviours that are absent count as no
    // sign, and a judge counts once its time is no longer 1.
    const bool decided = ball->notwide || ball->stupo || ball->keepit ||
                         (Wicketnoball::instance && Wicketnoball::instance->offf != 0) ||
                         (judge && judge->time != 1) ||
                         (feildset::instance && feildset::instance->hasReachedBall);
    return decided ? DeliveryPhase::settling : DeliveryPhase::inFlight;
}

const char* describe(DeliveryPhase phase) {
    switch (phase) {
        case DeliveryPhase::none:
            return "none";
        case DeliveryPhase::reset:
            return "reset";
        case DeliveryPhase::waiting:
            return "waiting";
        case DeliveryPhase::inFlight:
            return "in flight";
        case DeliveryPhase::settling:
            return "settling";
    }
    // Reached only by a value outside the enumerators.
    return "none";
}

}  // namespace game
