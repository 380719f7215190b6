/*
 * Turns the current innings card into the score display: overs, run rate, the state of a chase and
 * a row of boxes for the latest over. The free functions work out figures, texts and colours from
 * their arguments alone, and Scorebug puts the results on its widgets. Team names and badge are
 * set once at the start, while the rest is rebuilt from the card each frame, so no running totals
 * are kept here.
 */
#include "presentation/scorebug.h"

#include <algorithm>
#include <cstdio>

#include "match/match_result.h"
#include "match/over.h"

namespace game {

// Chasing 46 with 31 scored after 12 of 24 balls gives 15 needed from 12, a rate of 7.5. With no
// balls left the rate is worked out as if one remained, which avoids dividing by zero; once the
// target is reached it is not set at all.
ChaseFigures chaseFigures(int target, int runs, int ballsBowled, int inningsBalls) {
    ChaseFigures figures;
    figures.target = target;
    figures.needed = std::max(0, target - runs);
    figures.ballsLeft = std::max(0, inningsBalls - ballsBowled);
    if (figures.needed > 0) {
        figures.requiredRate = figures.ballsLeft > 0 ? static_cast<float>(figures.needed) * 6.0f /
                                                           static_cast<float>(figures.ballsLeft)
                                                     : static_cast<float>(figures.needed) * 6.0f;
    }
    return figures;
}

// Runs per six balls: 17 from 10 balls is 10.2. Before the first ball it is 0 instead of a
// division by zero.
float runRate(int runs, int balls) {
    return balls > 0 ? static_cast<float>(runs) * 6.0f / static_cast<float>(balls) : 0.0f;
}

std::string rateText(float runsPerOver) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(runsPerOver));
    return text;
}

// The order of the names must match the team indices used for the kits and for teamBadgeColour; an
// index outside the six reads "OPP".
std::string teamShortName(int index) {
    static const std::array<const char*, 6> names{"RED", "BLU", "GRN", "WHT", "BLK", "YEL"};
    return index >= 0 && index < 6 ? names[static_cast<std::size_t>(index)] : "OPP";
}

platform::Color teamBadgeColour(int index) {
    static const std::array<platform::Color, 6> colours{
        platform::Color{0.78f, 0.12f, 0.12f, 1}, platform::Color{0.12f, 0.32f, 0.80f, 1},
        platform::Color{0.10f, 0.55f, 0.22f, 1}, platform::Color{0.82f, 0.82f, 0.80f, 1},
        platform::Color{0.10f, 0.10f, 0.12f, 1}, platform::Color{0.90f, 0.75f, 0.10f, 1}};
    return index >= 0 && index < 6 ? colours[static_cast<std::size_t>(index)]
                                   : platform::Color{0.4f, 0.4f, 0.4f, 1};
}

std::string overBallText(const BallRecord& ball) {
    switch (ball.kind) {
        case BallKind::Dot:
            return ".";
        case BallKind::Wicket:
            return "W";
        case BallKind::Wide:
            // A wide worth more than one run shows its total, as in "3wd"; a single one is just
            // "wd".
            return ball.runs > 1 ? std::to_string(ball.runs) + "wd" : "wd";
        case BallKind::NoBall:
            return "nb";
        case BallKind::Runs:
        case BallKind::Four:
        case BallKind::Six:
            return std::to_string(ball.runs);
    }
    return ".";
}

// The over is that of the last recorded ball, so a finished over stays on show until the next one
// has its first ball. The pointers lead into the card's own list and must not be kept once
// deliveries may be added.
std::vector<const BallRecord*> thisOver(const InningsCard& card) {
    std::vector<const BallRecord*> balls;
    if (card.deliveries.empty()) {
        return balls;
    }
    const int over = card.deliveries.back().over;
    for (const BallRecord& ball : card.deliveries) {
        if (ball.over == over) {
            balls.push_back(&ball);
        }
    }
    return balls;
}

namespace {

// A null label is skipped, so a layout may leave widgets out; show() does the same.
void setText(platform::Label* label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

void show(platform::Widget* widget, bool shown) {
    if (widget) {
        widget->gameObject().setActive(shown);
    }
}

platform::Color boxColour(const BallRecord& ball) {
    switch (ball.kind) {
        case BallKind::Wicket:
            return platform::Color{0.80f, 0.12f, 0.12f, 0.95f};
        case BallKind::Four:
            return platform::Color{0.10f, 0.50f, 0.85f, 0.95f};
        case BallKind::Six:
            return platform::Color{0.55f, 0.20f, 0.75f, 0.95f};
        case BallKind::Wide:
        case BallKind::NoBall:
            return platform::Color{0.80f, 0.60f, 0.10f, 0.95f};
        // Dots and ordinary runs share the neutral colour.
        default:
            return platform::Color{0.18f, 0.22f, 0.30f, 0.95f};
    }
}

}  // namespace

void Scorebug::onStart() {
    if (battingBadge) {
        battingBadge->tint = teamBadgeColour(battingTeam);
    }
    setText(battingName, teamShortName(battingTeam));
    setText(opponent, "v " + teamShortName(bowlingTeam));
}

void Scorebug::onFrame() {
    const InningsCard* card = Scorecard::current();
    if (!card) {
        return;
    }
    // The second innings of the match (or of the eliminator) chases the one before it.
    const int number = Scorecard::currentNumber();
    // Card numbers count from 0, so an odd one bats second: 1 chases 0, and 3 chases 2.
    const InningsCard* before = number % 2 == 1 ? Scorecard::card(number - 1) : nullptr;
    // One more than the earlier total wins, so 45 sets a target of 46; 0 stands for no chase.
    target_ = before ? before->runs + 1 : 0;
    // Over::overs is used as a number of balls here, since chaseFigures subtracts the balls bowled
    // from it.
    inningsBalls_ = Over::overs;

    setText(overs, Scorecard::Overs(card->balls) + " ov");
    setText(rate, "RR " + rateText(runRate(card->runs, card->balls)));
    show(chase, chasing());
    show(requiredRate, chasing());
    if (chasing()) {
        // The target is one above level, so with no balls left "needed" of 1 is a tie and the
        // shortfall is one less than needed: 43 against a target of 46 needs 3 and is short by 2.
        const ChaseFigures figures = chaseFigures(target_, card->runs, card->balls, inningsBalls_);
        if (figures.needed == 0) {
            setText(chase, "Target reached");
            setText(requiredRate, "");
        } else if (figures.ballsLeft == 0) {
            // The chase is over: no rate to ask of balls that are not there.
            setText(chase,
                    figures.needed == 1 ? "Scores level" : "Short by " + std::to_string(figures.needed - 1));
            setText(requiredRate, "");
        } else {
            setText(chase,
                    "Need " + std::to_string(figures.needed) + " from " + std::to_string(figures.ballsLeft));
            setText(requiredRate, "RRR " + rateText(figures.requiredRate));
        }
    }

    const std::vector<const BallRecord*> over = thisOver(*card);
    // A long over keeps its latest balls.
    const std::size_t first = over.size() > kOverBoxes ? over.size() - kOverBoxes : 0;
    // With two balls more than there are boxes, first is 2 and the two oldest drop off. Boxes
    // beyond the balls bowled are hidden, which also clears those left from the previous over.
    for (std::size_t box = 0; box < kOverBoxes; ++box) {
        const std::size_t index = first + box;
        const bool used = index < over.size();
        show(overBalls[box], used);
        show(overBoxes[box], used);
        if (used) {
            setText(overBalls[box], overBallText(*over[index]));
            if (overBoxes[box]) {
                overBoxes[box]->tint = boxColour(*over[index]);
            }
        }
    }
}

}  // namespace game
