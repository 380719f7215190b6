/*
 * Picks the picture and the caption for a wicket while its banner is up. The picture comes from
 * the umpire's desk and is set once for each showing; the caption comes from the scorecard and is
 * rebuilt at every call, so it follows the card if that changes.
 */
#include "presentation/dismissal_banner.h"

#include "fielding/field_positions.h"
#include "match/scorecard.h"

namespace game {

const char* DismissalBanner::pictureFor(Dismissal how) {
    switch (how) {
        case Dismissal::Bowled:
            return "banner-bowled";
        case Dismissal::CaughtBehind:
            return "banner-caught-behind";
        case Dismissal::RunOut:
            return "banner-run-out";
        case Dismissal::Lbw:
            return "banner-lbw";
        case Dismissal::Stumped:
            return "banner-stumped";
        case Dismissal::Caught:
            return "banner-caught";
        case Dismissal::None:
            break;
    }
    return "banner-out";
}

std::string DismissalBanner::NamesOfLastWicket() {
    const InningsCard* card = Scorecard::current();
    // Tested before ball.out is used as an index; unless the latest delivery is a wicket, the
    // caption is empty.
    if (!card || card->deliveries.empty() || card->deliveries.back().kind != BallKind::Wicket) {
        return "";
    }
    const BallRecord& ball = card->deliveries.back();
    const BatterLine& out = card->batters[static_cast<std::size_t>(ball.out)];
    std::string text = Scorecard::BatterName(*card, ball.out) + "  " + Scorecard::HowOut(out);
    if (out.how == Dismissal::Caught && !out.fielder.empty()) {
        text += " (" + fieldPositionCardName(out.fielder) + ")";
    }
    return text + "  " + std::to_string(out.runs) + " (" + std::to_string(out.balls) + ")";
}

void DismissalBanner::onFrame() {
    if (!banner) {
        return;
    }
    if (!banner->gameObject().activeInHierarchy()) {
        named_ = false;
        return;
    }
    if (names) {
        names->text = NamesOfLastWicket();
    }
    const Wicketnoball* desk = Wicketnoball::instance.get();
    // If the banner appears before the desk has its wicket, named_ stays false and the next call
    // tries again. Hiding the banner clears it for the next dismissal.
    if (named_ || !desk || !desk->wicket) {
        return;
    }
    named_ = true;
    banner->picture = pictureFor(desk->how);
}

}  // namespace game
