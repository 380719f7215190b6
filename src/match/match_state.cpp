/*
 * Puts the class-wide statics that carry a match from scene to scene back to their starting
 * values, directly where they are plain fields and through their owners' own calls for the
 * scorecard, the squads and the eliminator.
 */
#include "match/match_state.h"

#include "match/match_result.h"
#include "match/over.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/squads.h"
#include "match/transfervalue.h"
#include "menus/tosss.h"

namespace game {

void resetMatchState() {
    Transfervalue::nbn = 0;
    Transfervalue::overss = 0;
    Over::bat = false;
    Over::bals = false;
    Over::overs = 0;
    Over::firstInningsWickets = 0;
    Over::firstInningsBalls = 0;
    SecondInnings::wickets = 0;
    SecondInnings::balls = 0;
    score::scorevalue = 0;
    score::wicket = 0;
    Aiscore::scorevalue = 0;
    Aiscore::wicket = 0;
    Tosss::which = 0;
    Scorecard::NewMatch();
    Squads::ResetOrders();
    Eliminator::Clear();
    SecondInnings::wickets = 0;
    SecondInnings::balls = 0;
}

}  // namespace game
