/*
 * Keeps the between-overs bowler picker in step with the scorecard. Each frame `onFrame` asks
 * `choosing` whether a pick is open, shows or hides the widgets to match, and rewrites every label
 * from the card. The taps change only `open_` and, through the scorecard, the bowler. No choice is
 * stored here, so the card stays the one source of who bowls.
 */
#include "bowling/bowler_choice.h"

#include <cstdio>

#include "batting/delivered_ball.h"
#include "match/players_line.h"

namespace game {

namespace {

const platform::Color kChosen{0.85f, 0.45f, 0.1f, 0.95f};
const platform::Color kFree{0.15f, 0.35f, 0.75f, 0.9f};
const platform::Color kBarred{0.3f, 0.3f, 0.34f, 0.8f};

// A ball already thrown shuts the choice even if the card still reads as between overs; with no
// ball at all, the card alone decides.
bool choosing(const InningsCard& card) {
    const int over = static_cast<int>(card.overBowlers.size());
    const DeliveredBall* ball = DeliveredBall::of(Innings::balling);
    return !card.playerBats && card.betweenOvers() && over < card.inningsOvers &&
           !(ball && ball->isBallThrown);
}

}  // namespace

std::string BowlerChoice::ChoiceText(const InningsCard& card, int bowler) {
    const Cricketer& cricketer = Scorecard::Bowler(card, bowler);
    std::string text = cricketer.surname;
    // Before the first over -1 matches no bowler, so nobody is marked as having just bowled.
    const int last = card.overBowlers.empty() ? -1 : card.overBowlers.back();
    if (bowler == last) {
        return text + " (last over)";
    }
    if (card.oversBowledBy(bowler) >= card.oversEach()) {
        return text + " (overs done)";
    }
    // His figures once he has bowled; before, his kind and pace.
    if (card.bowlers[static_cast<std::size_t>(bowler)].balls > 0) {
        return text + "  " + PlayersLine::Figures(card, bowler);
    }
    char pace[24];
    // Adding 0.5 before the cast rounds to the nearest whole number: 128.6 shows as 129, not 128.
    std::snprintf(pace, sizeof pace, "  %s %d", cricketer.bowling == BowlingRole::Spin ? "spin" : "pace",
                  static_cast<int>(cricketer.style.paceKmh + 0.5f));
    return text + pace;
}

void BowlerChoice::onFrame() {
    const InningsCard* card = Scorecard::current();
    const bool between = card && choosing(*card);
    if (!between) {
        // Cleared here so that a panel left open does not reappear at the next break.
        open_ = false;
    }
    if (opener && opener->gameObject().activeSelf() != between) {
        opener->gameObject().setActive(between);
    }
    if (panel && panel->activeSelf() != open_) {
        panel->setActive(open_);
    }
    if (!between) {
        return;
    }
    const std::string name = Scorecard::BowlerName(*card, card->bowling);
    if (opener) {
        opener->text = "Bowler: " + name;
    }
    if (keep) {
        keep->text = "Keep " + name;
    }
    for (int i = 0; i < InningsCard::kBowlers; ++i) {
        platform::Button* button = choices[static_cast<std::size_t>(i)];
        if (!button) {
            continue;
        }
        const bool allowed = card->mayBowlNext(i);
        button->text = ChoiceText(*card, i);
        button->interactable = allowed;
        button->color = i == card->bowling ? kChosen : (allowed ? kFree : kBarred);
    }
}

void BowlerChoice::Open() {
    open_ = true;
    // Refreshes at once, and closes again if no choice is open.
    onFrame();
}

void BowlerChoice::Keep() {
    open_ = false;
    if (panel) {
        panel->setActive(false);
    }
}

void BowlerChoice::Choose(int bowler) {
    if (Scorecard::ChooseBowler(bowler)) {
        // A refused pick leaves the panel up for another try.
        Keep();
    }
}

}  // namespace game
