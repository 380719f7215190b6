/*
 * Puts a delivery into words and shows them as a caption. CommentaryCaption::onFrame waits until
 * the ball is settled, then asks Commentary::LineFor for its line; LineFor gathers names, timing
 * and score from the innings card into CommentaryFacts, and commentaryLine turns these into
 * sentences, adding the state of a chase where it matters. Timing grades come in earlier through
 * NoteTiming and wait in a shared map. The wording is picked by a number made from innings and
 * delivery, not at random, so the same facts give the same line.
 */
#include "presentation/commentary.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "batting/delivered_ball.h"
#include "fielding/field_positions.h"
#include "match/over.h"
#include "match/wicketnoball.h"
#include "presentation/replay.h"

namespace game {

namespace {

// A few words of one kind, one of them chosen by the variant.
template <class Words, std::size_t N>
std::string pick(const std::array<Words, N>& words, std::uint32_t variant) {
    // The remainder keeps the variant within the list: 7 with three phrases picks the second. The
    // list must not be empty, as N is the divisor.
    return words[variant % N];
}

// Mixes the variant so that neighbouring balls do not walk the lists in step.
std::uint32_t mix(std::uint32_t value, std::uint32_t salt) {
    // The salt draws several separate choices from one ball's variant: 1 for the direction, 2 for
    // the timing, 3 for the chase. With one shared number the phrases would come in fixed pairs.
    // The arithmetic is unsigned, so overflow wraps and the result is repeatable.
    value ^= salt * 0x9e3779b9u;
    value ^= value >> 16;
    value *= 0x7feb352du;
    value ^= value >> 15;
    value *= 0x846ca68bu;
    value ^= value >> 16;
    return value;
}

// An unknown or empty grade gives an empty string, and ballLine then leaves out the comma too.
std::string timingWords(const std::string& timing, std::uint32_t variant) {
    if (timing == "perfect") {
        return pick(std::array{"timed to perfection", "right off the middle", "sweetly struck"}, variant);
    }
    if (timing == "good" || timing == "nice") {
        return pick(std::array{"well timed", "nicely struck", "cleanly hit"}, variant);
    }
    if (timing == "early") {
        return pick(std::array{"a little early on it", "through the shot too soon"}, variant);
    }
    if (timing == "late") {
        return pick(std::array{"a touch late on it", "played late"}, variant);
    }
    return "";
}

std::string runsWord(int runs) {
    switch (runs) {
        case 1:
            return "a single";
        case 2:
            return "two";
        case 3:
            return "three";
        default:
            return std::to_string(runs);
    }
}

std::string fielderName(const std::string& fielder) {
    return fielder.empty() ? std::string("the fielder") : fieldPositionCardName(fielder);
}

// Each phrase starts with a space because it is appended to the ball's own line. With a target of
// 45, 40 runs made and 9 of 12 balls gone, 5 runs are needed from 3 balls.
std::string chaseWords(const CommentaryFacts& facts, std::uint32_t variant) {
    const int needed = facts.target - facts.runsAfter;
    const int ballsLeft = facts.inningsBalls - facts.ballsAfter;
    // Tested before the balls left, so a winning hit off the last ball is told as a win and not as
    // a chase that ran out.
    if (needed <= 0) {
        return pick(
            std::array{" And that wins the match!", " That's the winning run!", " The chase is complete!"},
            variant);
    }
    if (ballsLeft <= 0) {
        return " That's the end of the chase, " + std::to_string(needed) + " short.";
    }
    const std::string balls = std::to_string(ballsLeft) + (ballsLeft == 1 ? " ball" : " balls");
    const std::string runs = std::to_string(needed) + (needed == 1 ? " run" : " runs");
    switch (variant % 3) {
        case 0:
            return " " + runs + " needed from " + balls + ".";
        case 1:
            return " They need " + runs + " off " + balls + " now.";
        default:
            return " " + balls + " left, " + runs + " to get.";
    }
}

// A chase is told where it turns: boundaries, wickets, the end of an over and the last over.
bool tellsChase(const CommentaryFacts& facts) {
    if (facts.target <= 0) {
        return false;
    }
    const BallRecord& ball = *facts.ball;
    const int ballsLeft = facts.inningsBalls - facts.ballsAfter;
    // Wides and no-balls do not move the ball count: after 6 balls a wide leaves it at 6, and
    // without the test on the kind the end of that over would be told again.
    const bool overDone =
        ball.kind != BallKind::Wide && ball.kind != BallKind::NoBall && facts.ballsAfter % 6 == 0;
    // Six balls left takes in the ball that ends the last over but one. The final test catches a
    // win by other means, such as a single.
    return ball.kind == BallKind::Four || ball.kind == BallKind::Six || ball.kind == BallKind::Wicket ||
           overDone || ballsLeft <= 6 || facts.runsAfter >= facts.target;
}

std::string dismissalLine(const CommentaryFacts& facts, std::uint32_t variant) {
    const BallRecord& ball = *facts.ball;
    // The batter out need not be the striker, as in a run-out; the striker is named when the facts
    // give no one else.
    const std::string& out = facts.outBatter.empty() ? facts.striker : facts.outBatter;
    switch (ball.how) {
        case Dismissal::Bowled:
            return pick(std::array{"Bowled him! " + facts.bowler + " knocks back " + out + "'s stumps.",
                                   "Timber! " + out + " is bowled by " + facts.bowler + ".",
                                   "Through the gate and into the stumps: " + out + " has to go."},
                        variant);
        case Dismissal::Caught: {
            const std::string where = fielderName(ball.fielder);
            return pick(
                std::array{"Caught! " + out + " finds " + where + ", and " + facts.bowler + " has a wicket.",
                           "In the air... and taken at " + where + "! " + out + " is out.",
                           out + " goes for it and holes out to " + where + "."},
                variant);
        }
        case Dismissal::CaughtBehind:
            return pick(
                std::array{"Edged and taken behind! " + out + " is caught by the keeper.",
                           "A thin nick, and the keeper makes no mistake. " + out + " walks.",
                           facts.bowler + " finds the edge and the keeper holds on. " + out + " is gone."},
                variant);
        case Dismissal::RunOut:
            return pick(std::array{"Run out! " + out + " is short of the crease.",
                                   "A mix-up, and " + out + " is run out.",
                                   "Direct hit? The stumps are broken and " + out + " is run out."},
                        variant);
        case Dismissal::Lbw:
            return pick(
                std::array{"Struck on the pads in front, and the finger goes up! " + out + " is lbw.",
                           "Big appeal... given! " + out + " is trapped in front by " + facts.bowler + ".",
                           "That was hitting the stumps: " + out + " is out lbw."},
                variant);
        case Dismissal::Stumped:
            return pick(
                std::array{"Down the pitch, beaten, and stumped! " + out + " is well short.",
                           out + " charges " + facts.bowler + ", misses, and the keeper has the bails off.",
                           "Stumped! " + out + " is out of his ground and the keeper is quick."},
                variant);
        default:
            return pick(std::array{"Out! " + out + " has to go, " + facts.bowler + " strikes.",
                                   "That's a wicket! " + out + " is on his way."},
                        variant);
    }
}

std::string ballLine(const CommentaryFacts& facts, std::uint32_t variant) {
    const BallRecord& ball = *facts.ball;
    // The direction is left empty when no stroke was recorded, as the bearing would then describe
    // nothing.
    const std::string direction =
        ball.stroke ? strokeDirection(ball.bearing, mix(variant, 1)) : std::string();
    const std::string timing = timingWords(facts.timing, mix(variant, 2));
    const std::string timed = timing.empty() ? std::string() : ", " + timing;
    switch (ball.kind) {
        case BallKind::Wicket: {
            std::string line = dismissalLine(facts, variant);
            // Runs completed before the wicket get a sentence of their own: 1 reads "a single run
            // taken before it", 2 reads "two runs taken before it".
            if (ball.runs > 0) {
                line += " " + runsWord(ball.runs) + (ball.runs == 1 ? " run" : " runs") + " taken before it.";
            }
            return line;
        }
        case BallKind::Six:
            return pick(
                std::array{"SIX! " + facts.striker + " launches it " + direction + timed + ".",
                           facts.striker + " goes big: that's sailed " + direction + " for six!",
                           "Into the stands! A huge hit " + direction + " from " + facts.striker + "."},
                variant);
        case BallKind::Four:
            return pick(std::array{"FOUR! " + facts.striker + " sends it " + direction + timed + ".",
                                   "Races away " + direction + " for four" + timed + ".",
                                   facts.striker + " finds the gap " + direction + ", and that's four."},
                        variant);
        case BallKind::Runs:
            if (ball.stroke) {
                return pick(std::array{facts.striker + " plays it " + direction + timed + " for " +
                                           runsWord(ball.runs) + ".",
                                       "Pushed " + direction + ", and they take " + runsWord(ball.runs) + ".",
                                       runsWord(ball.runs) == "a single"
                                           ? "Worked " + direction + " for a single."
                                           : "Good running: " + runsWord(ball.runs) + " " + direction + "."},
                            variant);
            }
            // Runs without a stroke are told without a direction.
            return "They run " + runsWord(ball.runs) + ".";
        case BallKind::Wide:
            // The bare phrase is wrapped in std::string because std::array deduces one element
            // type from its whole list; a plain literal beside the joined strings would not
            // compile.
            return pick(std::array{"Wide, down the leg side. An extra to " + facts.striker + "'s side.",
                                   std::string("That's too wide: the umpire signals it."),
                                   facts.bowler + " strays in line, and it's called wide."},
                        variant);
        case BallKind::NoBall:
            return "No ball from " + facts.bowler + ".";
        // Dots leave the switch for the code below, which tells a ball played for no run apart
        // from one that passed the bat.
        case BallKind::Dot:
            break;
    }
    if (ball.stroke) {
        return pick(std::array{facts.striker + " plays it " + direction + timed + ", no run.",
                               "Straight to the fielder " + direction + ". Dot ball.",
                               "Good stop " + direction + "; " + facts.striker + " stays put."},
                    variant);
    }
    // Rounded to whole km/h, so 131.6 reads "at 132 km/h"; a speed that rounds to 0 leaves the
    // pace out of the sentence.
    const long speed = std::lround(ball.speedKmh);
    const std::string pace = speed > 0 ? " at " + std::to_string(speed) + " km/h" : std::string();
    return pick(std::array{"Beaten! " + facts.bowler + " goes past the bat" + pace + ".",
                           facts.striker + " swings and misses. Dot ball.",
                           "Nothing doing: " + facts.bowler + " beats " + facts.striker + pace + "."},
                variant);
}

// Timing grades noted during play, by innings and delivery.
std::map<std::pair<int, int>, std::string>& notedTimings() {
    // A local static is created at first use and then lives until the program ends, so grades
    // outlast the innings and the match they belong to; NoteTiming clears out the old ones.
    static std::map<std::pair<int, int>, std::string> timings;
    return timings;
}

}  // namespace

std::string strokeDirection(float bearing, std::uint32_t variant) {
    // The size of the angle picks the band and its sign the side, with 0 counting as off: 45 gives
    // the covers, -45 midwicket. A limit belongs to the band beyond it, so 12 is already past
    // mid-off.
    const float away = std::fabs(bearing);
    const bool off = bearing >= 0;
    if (away < 12) {
        return pick(std::array{"straight down the ground", "back past the bowler"}, variant);
    }
    if (away < 38) {
        return off ? pick(std::array{"past mid-off", "wide of mid-off"}, variant)
                   : pick(std::array{"past mid-on", "wide of mid-on"}, variant);
    }
    if (away < 72) {
        return off ? pick(std::array{"through the covers", "through extra cover"}, variant)
                   : pick(std::array{"through midwicket", "into the leg side"}, variant);
    }
    if (away < 110) {
        return off ? pick(std::array{"square on the off side", "through point"}, variant)
                   : pick(std::array{"square on the leg side", "past square leg"}, variant);
    }
    if (away < 150) {
        return off ? pick(std::array{"behind point", "down to third man"}, variant)
                   : pick(std::array{"behind square on the leg side", "down to fine leg"}, variant);
    }
    return off ? pick(std::array{"fine, past the keeper", "behind the wicket"}, variant)
               : pick(std::array{"fine down the leg side", "past the keeper on the leg side"}, variant);
}

std::string commentaryLine(const CommentaryFacts& facts) {
    // A null ball must stop here, because the functions below dereference it without a check.
    if (!facts.ball) {
        return "";
    }
    const std::uint32_t variant = mix(facts.variant, 0);
    std::string line = ballLine(facts, variant);
    if (tellsChase(facts)) {
        line += chaseWords(facts, mix(variant, 3));
    }
    return line;
}

std::string Commentary::LineFor(int number, int index) {
    const InningsCard* card = Scorecard::card(number);
    // A card or delivery that does not exist gives an empty line, which the caption treats as
    // nothing to show.
    if (!card || index < 0 || index >= static_cast<int>(card->deliveries.size())) {
        return "";
    }
    const BallRecord& ball = card->deliveries[static_cast<std::size_t>(index)];
    CommentaryFacts facts;
    facts.ball = &ball;
    // Names from this ball's own card: after the match the current card is the other side's.
    facts.bowler = Scorecard::BowlerName(*card, ball.bowler);
    facts.striker = Scorecard::BatterName(*card, ball.striker);
    facts.outBatter = ball.out >= 0 ? Scorecard::BatterName(*card, ball.out) : std::string();
    facts.timing = TimingOf(number, index);
    // The figures after this ball, from the deliveries up to it.
    for (int i = 0; i <= index; ++i) {
        // Summed up to and including this ball instead of read from the card's totals, so an
        // earlier ball gets the score as it stood then. A single, a wide worth 1 and a four give 6
        // runs from 2 balls.
        const BallRecord& earlier = card->deliveries[static_cast<std::size_t>(i)];
        facts.runsAfter += earlier.runs;
        facts.ballsAfter += earlier.kind == BallKind::Wide || earlier.kind == BallKind::NoBall ? 0 : 1;
        facts.wicketsAfter += earlier.kind == BallKind::Wicket ? 1 : 0;
    }
    // Innings come in pairs: an odd number chases the card just before it, an even one has no
    // target. The chase needs one run more than that card, so 44 gives a target of 45.
    const InningsCard* before = number % 2 == 1 ? Scorecard::card(number - 1) : nullptr;
    facts.target = before ? before->runs + 1 : 0;
    // Used as a number of balls: chaseWords subtracts the balls bowled from it.
    facts.inningsBalls = Over::overs;
    // Each innings gets a block of 1000 numbers, so index 7 of innings 1 gives 1007 and stays
    // apart from index 7 of innings 0.
    facts.variant = static_cast<std::uint32_t>(number) * 1000u + static_cast<std::uint32_t>(index);
    return commentaryLine(facts);
}

// Files the grade under the latest delivery on the current card, so that delivery must be recorded
// before the call. With no delivery yet, the grade is dropped.
void Commentary::NoteTiming(const std::string& zoneTag) {
    const InningsCard* card = Scorecard::current();
    if (!card || card->deliveries.empty()) {
        return;
    }
    const int index = static_cast<int>(card->deliveries.size()) - 1;
    if (index == 0) {
        // A new innings: what was noted for an innings of this number before is another match's.
        for (auto it = notedTimings().begin(); it != notedTimings().end();) {
            // erase hands back the next iterator, as the erased one is no longer valid. Lower
            // numbers stay: when innings 1 begins, the grades of innings 0 are kept.
            it = it->first.first >= Scorecard::currentNumber() ? notedTimings().erase(it) : std::next(it);
        }
    }
    // The first zone the struck ball meets is its grade.
    notedTimings().emplace(std::make_pair(Scorecard::currentNumber(), index), zoneTag);
}

std::string Commentary::TimingOf(int number, int index) {
    // Uses find because operator[] would add an empty entry on a miss, and the emplace in
    // NoteTiming would then leave that entry in place.
    const auto found = notedTimings().find(std::make_pair(number, index));
    return found == notedTimings().end() ? std::string() : found->second;
}

void CommentaryCaption::onStart() {
    if (backing) {
        backing->setActive(false);
    }
    if (label) {
        label->gameObject().setActive(false);
    }
}

// The first half of a frame follows the ball in play and sets a new line when a delivery ends; the
// second shows, hides or times out the current line. told_ counts the deliveries already dealt
// with, and inDelivery_ stays set from the throw until the line is told, so a delivery is told
// once.
void CommentaryCaption::onFrame() {
    const bool batting = Wicketnoball::instance && Wicketnoball::instance->balorbat;
    const DeliveredBall* ball = DeliveredBall::of(batting ? Innings::batting : Innings::balling);
    const InningsCard* card = Scorecard::current();
    if (ball && card) {
        // When the innings changes, deliveries already on the new card count as told, so the
        // caption does not announce a ball from before it began to watch.
        if (Scorecard::currentNumber() != cardNumber_) {
            cardNumber_ = Scorecard::currentNumber();
            told_ = card->deliveries.size();
        }
        // The line is not hidden here: its clock is put at the end, and the expiry check at the
        // bottom hides it, after the replay if one is playing.
        if (ball->isBallThrown) {
            inDelivery_ = true;
            // The next ball is on its way: the last one's line makes room for it (and for the
            // reset offered over the same place).
            shownFor_ = kShowSeconds;
        }
        // Told once the ball is settled, as the scoreboard has it then.
        if (inDelivery_ && ball->reseted && !ball->isBallThrown && card->deliveries.size() > told_) {
            // A reset that added nothing to the card does not get this far, so the delivery stays
            // open until one is recorded.
            inDelivery_ = false;
            told_ = card->deliveries.size();
            shown_ = Commentary::LineFor(cardNumber_, static_cast<int>(told_) - 1);
            shownFor_ = 0;
            if (label) {
                label->text = shown_;
                label->gameObject().setActive(!shown_.empty());
            }
            if (backing) {
                backing->setActive(!shown_.empty());
            }
        }
    }
    if (shown_.empty()) {
        return;
    }
    // During a replay the caption is hidden and its clock stands still, so the line gets its
    // remaining time afterwards.
    const bool waiting = replays && replays->playing();
    if (label) {
        label->gameObject().setActive(!waiting);
    }
    if (backing) {
        backing->setActive(!waiting);
    }
    if (waiting) {
        return;
    }
    // Unscaled time keeps the caption up for the same real seconds when the game's time scale
    // changes.
    shownFor_ += time().unscaledDeltaTime();
    if (shownFor_ >= kShowSeconds) {
        shown_.clear();
        if (label) {
            label->gameObject().setActive(false);
        }
        if (backing) {
            backing->setActive(false);
        }
    }
}

}  // namespace game
