/*
 * Writes the two HUD labels anew from the running innings' card on each frame and keeps no state
 * of its own. While no innings runs the labels keep their last text, and a label that is not set
 * is passed over.
 */
#include "match/players_line.h"

#include "match/scorecard.h"

namespace game {

namespace {

// Overs of `bowler` in which nothing was scored off him.
int maidens(const InningsCard& card, int bowler) {
    int count = 0;
    // The index is the over's number, the same one that BallReleased stores in each delivery.
    for (std::size_t over = 0; over < card.overBowlers.size(); ++over) {
        if (card.overBowlers[over] != bowler) {
            continue;
        }
        int runs = 0;
        int legal = 0;
        for (const BallRecord& ball : card.deliveries) {
            if (ball.over == static_cast<int>(over)) {
                runs += ball.runs;
                // A wide is recorded as an extra delivery, so it must not count towards the six.
                legal += ball.kind == BallKind::Wide ? 0 : 1;
            }
        }
        // An over still in progress has fewer than six and is no maiden yet.
        if (legal == 6 && runs == 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace

std::string PlayersLine::Figures(const InningsCard& card, int bowler) {
    // `bowler` is a place on the card, not in the squad, and must be in range.
    const BowlerLine& line = card.bowlers[static_cast<std::size_t>(bowler)];
    return Scorecard::Overs(line.balls) + "-" + std::to_string(maidens(card, bowler)) + "-" +
           std::to_string(line.runs) + "-" + std::to_string(line.wickets);
}

std::string PlayersLine::StrikerText(const InningsCard& card) {
    const BatterLine& line = card.batters[static_cast<std::size_t>(card.striker)];
    return Scorecard::BatterName(card, card.striker) + "  " + std::to_string(line.runs) + " (" +
           std::to_string(line.balls) + ")";
}

std::string PlayersLine::BowlerText(const InningsCard& card) {
    const std::string name = Scorecard::BowlerName(card, card.bowling);
    if (card.betweenOvers()) {
        return name + " to bowl  " + Figures(card, card.bowling);
    }
    return name + "  " + Figures(card, card.bowling);
}

void PlayersLine::onFrame() {
    const InningsCard* card = Scorecard::current();
    if (!card) {
        return;
    }
    if (striker) {
        striker->text = StrikerText(*card);
    }
    if (bowler) {
        bowler->text = BowlerText(*card);
    }
}

}  // namespace game
