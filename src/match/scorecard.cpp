/*
 * Keeps one card per innings of a match, and derives from them the names, the bowling choices, the
 * award and the printed scorecard. BeginInnings fills a card and picks its first bowler.
 * BallReleased then opens a delivery record and counts the ball at once; Credit, WicketFalls,
 * BallPitched and StrokePlayed amend that last record, and DeliveryDone or DeliverySettled closes
 * it and prepares the next over. With no innings running these calls leave the cards alone, though
 * Credit still adds to the side's total.
 */
#include "match/scorecard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "batting/balai.h"
#include "fielding/field_positions.h"
#include "match/over.h"
#include "match/score.h"

namespace game {

std::vector<InningsCard> Scorecard::cards_;
// Index into cards_ of the running innings; -1 until the first one begins.
int Scorecard::current_ = -1;
int Scorecard::matchNumber_ = 0;

namespace {

// The computer's choice of bowler: how much each thing counts.
constexpr float kNewBallShare = 0.3f;   // the first overs, for pace with the new ball
constexpr float kDeathShare = 0.3f;     // the last overs, for pace and yorkers
constexpr float kSuitsThePhase = 1.0f;  // pace or spin as the phase asks outweighs a run or two an over
constexpr float kParRunsPerOver = 8.0f;
constexpr float kPerRunOverPar = 0.15f;
constexpr float kPerWicket = 0.4f;
constexpr float kPerOverLeft = 0.3f;

// The batting scene's computer bowler bowls as the bowler of the over does.
void followBowlerStyle(const InningsCard& card) {
    // There is a style to pass on only while the computer bowls to the player, and only once a
    // balai exists.
    if (!card.playerBats || !balai::instance) {
        return;
    }
    balai::instance->bowlerStyle = Scorecard::Bowler(card, card.bowling).style;
}

// The fielding side's cricketer at `place`: the one first caught from there this
// innings, unless he is bowling now; else the first in the squad's order who is
// neither the keeper, the bowler, nor already standing somewhere else.
std::string catcherAt(InningsCard& card, const std::string& place) {
    if (place.empty()) {
        return "";
    }
    const Squad& squad = Squads::of(card.bowlingTeam);
    // Turns the place on the card into a place in the squad, the numbering that `catchers` and the
    // keeper use, so that the comparisons below are between like numbers.
    const int bowler = card.bowlerOf[static_cast<std::size_t>(card.deliveryBowler())];
    auto standing = std::find_if(card.catchers.begin(), card.catchers.end(),
                                 [&](const std::pair<std::string, int>& at) { return at.first == place; });
    // The same man stays at the same place, so two catches there in one innings carry the same
    // name, until it is his turn to bowl.
    if (standing != card.catchers.end() && standing->second != bowler) {
        return squad.players[static_cast<std::size_t>(standing->second)].surname;
    }
    for (int i = 0; i < Squad::kPlayers; ++i) {
        const bool elsewhere =
            std::any_of(card.catchers.begin(), card.catchers.end(),
                        [&](const std::pair<std::string, int>& at) { return at.second == i; });
        if (i == squad.keeper || i == bowler || elsewhere) {
            continue;
        }
        // The man who stood here is bowling now: his entry is overwritten rather than a second one
        // added, so a place has one man at a time.
        if (standing != card.catchers.end()) {
            standing->second = i;
        } else {
            card.catchers.emplace_back(place, i);
        }
        return squad.players[static_cast<std::size_t>(i)].surname;
    }
    // Nobody is free. The empty name makes HowOut fall back to the name of the field position.
    return "";
}

template <class Lines, class Field>
int sumOf(const Lines& lines, Field field) {
    // `field` is a pointer to a member, so one loop serves the batters' and the bowlers' lines
    // alike.
    int sum = 0;
    for (const auto& line : lines) {
        sum += line.*field;
    }
    return sum;
}

}  // namespace

int InningsCard::fours() const {
    return sumOf(batters, &BatterLine::fours);
}

int InningsCard::sixes() const {
    return sumOf(batters, &BatterLine::sixes);
}

int InningsCard::battersRuns() const {
    return sumOf(batters, &BatterLine::runs);
}

int InningsCard::bowlersRuns() const {
    return sumOf(bowlers, &BowlerLine::runs);
}

// Pointers handed out earlier by current() or card() are no longer valid after this. The match
// number goes up by one with each call.
void Scorecard::NewMatch() {
    ++matchNumber_;
    cards_.clear();
    current_ = -1;
}

void Scorecard::BeginInnings(int number, bool playerBats, int inningsOvers) {
    if (number < 0) {
        return;
    }
    // Room is made up to `number`, so skipped innings leave blank cards in between. The resize can
    // move the cards, which also ends the life of pointers taken before it.
    if (static_cast<int>(cards_.size()) <= number) {
        cards_.resize(static_cast<std::size_t>(number) + 1);
    }
    InningsCard& card = cards_[static_cast<std::size_t>(number)];
    // Starting the same innings again wipes what its card had recorded.
    card = InningsCard{};
    card.playerBats = playerBats;
    // Without an explicit length it comes from Over::overs, which is in balls: 30 balls give 5
    // overs. It is at least 1, so Over::overs must be set before this call for the length to be
    // right.
    card.inningsOvers = inningsOvers > 0 ? inningsOvers : std::max(1, Over::overs / 6);
    card.battingTeam = playerBats ? Squads::PlayerTeamNow() : Squads::ComputerTeamNow();
    card.bowlingTeam = playerBats ? Squads::ComputerTeamNow() : Squads::PlayerTeamNow();
    // The teams, the order and the bowlers' squad places must be set before the loops below,
    // because Batter and Bowler look the names up through them.
    card.order = Squads::battingOrder(card.battingTeam);
    card.bowlerOf = Squads::of(card.bowlingTeam).bowlers;
    for (int i = 0; i < InningsCard::kBatters; ++i) {
        card.batters[static_cast<std::size_t>(i)].name = Batter(card, i).surname;
    }
    for (int i = 0; i < InningsCard::kBowlers; ++i) {
        card.bowlers[static_cast<std::size_t>(i)].name = Bowler(card, i).surname;
    }
    // The openers are in from the start, so they read "not out" rather than being listed among
    // those who did not bat.
    card.batters[0].batted = true;
    card.batters[1].batted = true;
    // Must come before PrepareNextOver, which works on the current card.
    current_ = number;
    PrepareNextOver();
}

int InningsCard::oversBowledBy(int bowler) const {
    return static_cast<int>(std::count(overBowlers.begin(), overBowlers.end(), bowler));
}

namespace {

// The overs left after the next can still be shared out: no bowler twice running,
// none past `each`. Taking the one with the most overs left each time (never the
// one who bowled last) shares them out whenever any order can.
bool sharedOut(std::array<int, InningsCard::kBowlers> left, int last, int overs) {
    // `left` is a copy, so the trial changes nothing on the card. Example: the first bowler has 2
    // overs left, the second 1, the others none, and the first bowled last. For 3 overs the second
    // takes one, the first takes one, and then only the man who just bowled has any left: false.
    for (; overs > 0; --overs) {
        int best = -1;
        for (int i = 0; i < InningsCard::kBowlers; ++i) {
            if (i != last && left[static_cast<std::size_t>(i)] > 0 &&
                (best < 0 || left[static_cast<std::size_t>(i)] > left[static_cast<std::size_t>(best)])) {
                best = i;
            }
        }
        if (best < 0) {
            return false;
        }
        left[static_cast<std::size_t>(best)] -= 1;
        last = best;
    }
    return true;
}

}  // namespace

// Answers for the over about to begin. Besides the two plain rules (not twice running, not past
// his share) it tries the choice out, since a choice that is legal now can leave the remaining
// overs impossible to share.
bool InningsCard::mayBowlNext(int bowler) const {
    if (bowler < 0 || bowler >= kBowlers) {
        return false;
    }
    const int last = overBowlers.empty() ? -1 : overBowlers.back();
    if (bowler == last || oversBowledBy(bowler) >= oversEach()) {
        return false;
    }
    std::array<int, kBowlers> left{};
    for (int i = 0; i < kBowlers; ++i) {
        left[static_cast<std::size_t>(i)] = oversEach() - oversBowledBy(i);
    }
    // Counts the over he would bowl now, so the trial starts from the position after it, with him
    // as the last bowler.
    left[static_cast<std::size_t>(bowler)] -= 1;
    // overBowlers holds the overs begun, and the extra 1 is the over being chosen: with 2 of 5
    // overs begun, 2 remain to be shared. Past the innings' length the result is held at 0, which
    // sharedOut accepts.
    const int oversAfter = inningsOvers - static_cast<int>(overBowlers.size()) - 1;
    return sharedOut(left, bowler, std::max(0, oversAfter));
}

// Scores the bowlers who may bowl next and takes the highest. The choice depends on the card
// alone, so the same card gives the same bowler.
int Scorecard::ChosenByComputer(const InningsCard& card) {
    const int over = static_cast<int>(card.overBowlers.size());
    // The share of the innings already begun. In a 20-over innings the over at index 5 gives 0.25
    // and asks for pace, index 10 gives 0.5 and asks for spin, and index 15 gives 0.75 and asks
    // for pace again.
    const float progress =
        card.inningsOvers > 0 ? static_cast<float>(over) / static_cast<float>(card.inningsOvers) : 0.0f;
    // The new ball and the last overs are for pace; the overs between for spin.
    const bool paceTime = progress < kNewBallShare || progress >= 1.0f - kDeathShare;
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < InningsCard::kBowlers; ++i) {
        if (!card.mayBowlNext(i)) {
            continue;
        }
        const Cricketer& bowler = Bowler(card, i);
        const bool pace = bowler.bowling != BowlingRole::Spin;
        float score = pace == paceTime ? kSuitsThePhase : 0.0f;
        const BowlerLine& line = card.bowlers[static_cast<std::size_t>(i)];
        // Someone who has not bowled has no rate to judge and would divide by zero. Example: 24
        // runs off 12 balls is 12 an over, 4 above par, which costs 0.6; one wicket in that spell
        // gives 0.4 back.
        if (line.balls > 0) {
            const float perOver = static_cast<float>(line.runs) * 6.0f / static_cast<float>(line.balls);
            score -= (perOver - kParRunsPerOver) * kPerRunOverPar;
            score += static_cast<float>(line.wickets) * kPerWicket;
        }
        // Keep the bowlers with most overs left in hand for later less: use them.
        score += static_cast<float>(card.oversEach() - card.oversBowledBy(i)) * kPerOverLeft;
        // A score can be negative, so the first candidate is taken whatever he scores. On equal
        // scores the earlier place on the card stays.
        if (best < 0 || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    if (best >= 0) {
        return best;
    }
    // No one is allowed (an innings longer than its bowlers can share): anyone but the last.
    const int last = card.overBowlers.empty() ? -1 : card.overBowlers.back();
    // With no over bowled yet `last` is -1 and this gives place 0; after the last place it wraps
    // round to the first.
    return (last + 1) % InningsCard::kBowlers;
}

// Runs at the start of the innings, after a delivery and again at a release, so it can be called
// several times in one break.
void Scorecard::PrepareNextOver() {
    InningsCard* card = current();
    if (!card || !card->betweenOvers()) {
        return;
    }
    const int over = static_cast<int>(card->overBowlers.size());
    // preparedOver lets the computer choose once per over. Without it a later call in the same
    // break would replace the bowler picked through ChooseBowler.
    if (card->preparedOver != over) {
        card->preparedOver = over;
        card->bowling = ChosenByComputer(*card);
    }
    // Repeated even when the bowler was already chosen, so a balai that appears after the choice
    // still gets his style.
    followBowlerStyle(*card);
}

// Replaces the prepared bowler during the break between overs. A refused choice returns false and
// leaves the earlier one in place.
bool Scorecard::ChooseBowler(int bowler) {
    InningsCard* card = current();
    if (!card || !card->betweenOvers() || !card->mayBowlNext(bowler)) {
        return false;
    }
    // Marks the over as prepared, so that PrepareNextOver keeps this choice.
    card->preparedOver = static_cast<int>(card->overBowlers.size());
    card->bowling = bowler;
    followBowlerStyle(*card);
    return true;
}

// The pointer goes into cards_, so it must not be kept across NewMatch or BeginInnings.
InningsCard* Scorecard::current() {
    if (current_ < 0 || current_ >= static_cast<int>(cards_.size())) {
        return nullptr;
    }
    return &cards_[static_cast<std::size_t>(current_)];
}

// Gives null for an innings later than the running one, even if a card for it is still stored.
const InningsCard* Scorecard::card(int number) {
    if (number < 0 || number >= static_cast<int>(cards_.size()) || number > current_) {
        return nullptr;
    }
    return &cards_[static_cast<std::size_t>(number)];
}

// The side's match total goes up first and without conditions; the card follows only if it belongs
// to the side that is batting.
void Scorecard::Credit(Innings innings, RunKind kind, int runs) {
    (innings == Innings::batting ? score::scorevalue : Aiscore::scorevalue) += runs;
    InningsCard* card = current();
    if (!card || card->playerBats != (innings == Innings::batting)) {
        return;
    }
    card->runs += runs;
    BatterLine& striker = card->batters[static_cast<std::size_t>(card->striker)];
    BowlerLine& bowler = card->bowlers[static_cast<std::size_t>(card->deliveryBowler())];
    bowler.runs += runs;
    if (!card->deliveries.empty()) {
        BallRecord& ball = card->deliveries.back();
        ball.runs += runs;
        // A wicket stays a wicket when runs are credited on the same ball. The runs are still
        // added, and Word then says "run out, 1 run".
        if (ball.kind != BallKind::Wicket) {
            switch (kind) {
                case RunKind::Bat:
                    // Runs off the bat turn only a dot into a scoring ball, so a ball already
                    // marked as a no-ball or a boundary keeps its kind.
                    if (ball.kind == BallKind::Dot) {
                        ball.kind = BallKind::Runs;
                    }
                    break;
                case RunKind::Four:
                    ball.kind = BallKind::Four;
                    break;
                case RunKind::Six:
                    ball.kind = BallKind::Six;
                    break;
                case RunKind::Wide:
                    ball.kind = BallKind::Wide;
                    break;
                case RunKind::NoBall:
                    ball.kind = BallKind::NoBall;
                    break;
            }
        }
        // Made again after the runs and the kind have changed, as the word depends on both.
        ball.word = Word(ball, *card);
    }
    switch (kind) {
        case RunKind::Bat:
            striker.runs += runs;
            break;
        case RunKind::Four:
            striker.runs += runs;
            striker.fours += 1;
            break;
        case RunKind::Six:
            striker.runs += runs;
            striker.sixes += 1;
            break;
        case RunKind::Wide:
            // The release counted a ball that a wide gives back.
            card->wides += runs;
            bowler.wides += 1;
            // Taking the ball back from the bowler, the striker and the innings together keeps the
            // three counts in step, and lets the next delivery carry the same number in the over.
            bowler.balls -= 1;
            striker.balls -= 1;
            card->balls -= 1;
            break;
        case RunKind::NoBall:
            // These runs count as extras: they are in the total and against the bowler, but not in
            // the striker's own score.
            card->noBalls += runs;
            break;
    }
}

// Counts the ball at the release, before anything about it is known. What happens later is written
// into the record added here.
void Scorecard::BallReleased(float speedKmh, int ballType) {
    InningsCard* card = current();
    if (!card) {
        return;
    }
    // Released before the last delivery's reset or not, its first ball begins the over.
    if (card->overNotBegun()) {
        card->inPlay = false;
        PrepareNextOver();
        // The over goes to its bowler at its first ball, not when he is chosen, so the choice
        // stays open through the break. From here on the size of overBowlers includes this over.
        card->overBowlers.push_back(card->bowling);
    }
    card->inPlay = true;
    BallRecord ball;
    // Worked out before the count goes up: with 7 balls already counted this is over 1, ball 2,
    // that is the second ball of the second over.
    ball.over = card->balls / 6;
    ball.ball = card->balls % 6 + 1;
    ball.bowler = card->bowling;
    ball.striker = card->striker;
    ball.speedKmh = speedKmh;
    ball.ballType = ballType;
    card->deliveries.push_back(ball);
    card->balls += 1;
    card->bowlers[static_cast<std::size_t>(card->bowling)].balls += 1;
    card->batters[static_cast<std::size_t>(card->striker)].balls += 1;
}

void Scorecard::WicketFalls(Dismissal how, bool strikerOut, const std::string& fielder) {
    InningsCard* card = current();
    // One batter must be left without a partner, so the innings cannot lose more than kBatters - 1
    // wickets; further calls are ignored.
    if (!card || card->wickets >= InningsCard::kBatters - 1) {
        return;
    }
    // A reference, not a copy: assigning to `slot` at the end puts the next batter at the end
    // where the man out stood.
    int& slot = strikerOut ? card->striker : card->nonStriker;
    BatterLine& out = card->batters[static_cast<std::size_t>(slot)];
    // A wicket reported without a manner is written down as caught, since None would make the card
    // read "not out".
    out.how = how == Dismissal::None ? Dismissal::Caught : how;
    out.fielder = fielder;
    if (out.how == Dismissal::Caught) {
        // For a catch `fielder` is the name of a field position, and the surname is looked up from
        // it.
        out.catcher = catcherAt(*card, fielder);
    } else if (out.how == Dismissal::CaughtBehind || out.how == Dismissal::Stumped) {
        out.catcher = Squads::of(card->bowlingTeam)
                          .players[static_cast<std::size_t>(Squads::of(card->bowlingTeam).keeper)]
                          .surname;
    }
    // A run out is not the bowler's wicket, so neither his name nor his tally is touched.
    if (out.how != Dismissal::RunOut) {
        out.bowler = card->deliveryBowler();
        // The name is stored with the line, so the dismissal still reads correctly once another
        // innings is the current one.
        out.bowlerName = card->bowlers[static_cast<std::size_t>(out.bowler)].name;
        card->bowlers[static_cast<std::size_t>(out.bowler)].wickets += 1;
    }
    if (!card->deliveries.empty()) {
        BallRecord& ball = card->deliveries.back();
        ball.kind = BallKind::Wicket;
        ball.how = out.how;
        ball.out = slot;
        ball.fielder = fielder;
        // Comes after the manner, the catcher and the bowler have been filled in, because the word
        // for a wicket is built from them.
        ball.word = Word(ball, *card);
    }
    card->wickets += 1;
    card->fall.push_back(FallOfWicket{card->wickets, card->runs, card->balls, slot});
    if (!card->deliveries.empty()) {
        // Copies the over and ball from the delivery itself, because a number worked out from the
        // balls counted cannot tell a wide from the ball before it.
        card->fall.back().over = card->deliveries.back().over;
        card->fall.back().ball = card->deliveries.back().ball;
    }
    // The lines above needed the man out in `slot`; only now may it move on. After the last wicket
    // nobody is left to come in and `slot` keeps the man out.
    if (card->nextIn < InningsCard::kBatters) {
        slot = card->nextIn++;
        card->batters[static_cast<std::size_t>(slot)].batted = true;
    }
}

void Scorecard::BallPitched(float x, float z) {
    InningsCard* card = current();
    // Only the first bounce of a delivery is kept; later ones are ignored.
    if (!card || card->deliveries.empty() || card->deliveries.back().pitched) {
        return;
    }
    BallRecord& ball = card->deliveries.back();
    ball.pitched = true;
    ball.pitchX = x;
    ball.pitchZ = z;
}

// Stores the direction of the stroke in degrees: 0 for travel along -z, 90 along -x (the off
// side), -90 along +x, and half a turn for travel along +z.
void Scorecard::StrokePlayed(float travelX, float travelZ) {
    InningsCard* card = current();
    if (!card || card->deliveries.empty()) {
        return;
    }
    BallRecord& ball = card->deliveries.back();
    ball.stroke = true;
    // The off side is -x for the right-handed batsman the fields are set for.
    ball.bearing = std::atan2(-travelX, -travelZ) * 57.2957795f;
}

// A straight line through two points: speed 15 reads 95 km/h and speed 28 reads 150, so 21.5 reads
// 122.5. Values outside that range carry on along the line, as nothing is clamped.
float Scorecard::SpeedKmh(float ballSpeed) {
    return 95.0f + (ballSpeed - 15.0f) * (150.0f - 95.0f) / (28.0f - 15.0f);
}

std::string Scorecard::Word(const BallRecord& ball, const InningsCard& card) {
    const auto runsWord = [](int runs) { return std::to_string(runs) + (runs == 1 ? " run" : " runs"); };
    switch (ball.kind) {
        case BallKind::Wicket: {
            std::string word = "wicket";
            // `out` is checked because it indexes the batters; without a valid one the plain word
            // "wicket" stands.
            if (ball.out >= 0 && ball.out < InningsCard::kBatters) {
                const BatterLine& line = card.batters[static_cast<std::size_t>(ball.out)];
                word = line.how == Dismissal::RunOut ? "run out" : HowOut(line);
            }
            return ball.runs > 0 ? word + ", " + runsWord(ball.runs) : word;
        }
        case BallKind::Wide:
            return "wide";
        case BallKind::Six:
            return "six";
        case BallKind::Four:
            return "four";
        case BallKind::Runs:
        case BallKind::NoBall:
            return ball.runs > 0 ? runsWord(ball.runs) : "dot";
        case BallKind::Dot:
            break;
    }
    return "dot";
}

// Closes the delivery without a change of strike, where DeliveryDone also moves the batsmen.
void Scorecard::DeliverySettled() {
    InningsCard* card = current();
    if (!card) {
        return;
    }
    card->inPlay = false;
    PrepareNextOver();
}

void Scorecard::DeliveryDone(int runsRun) {
    InningsCard* card = current();
    if (!card) {
        return;
    }
    card->inPlay = false;
    // An odd number of runs leaves the batsmen at each other's ends. On the over's last ball the
    // swap below follows as well, so a single there cancels out and the same batsman faces again.
    if (runsRun % 2 == 1) {
        std::swap(card->striker, card->nonStriker);
    }
    // The over's last ball: the other batsman faces the next over.
    if (card->balls > 0 && card->balls % 6 == 0 && card->balls != card->overChangedAt) {
        card->overChangedAt = card->balls;
        std::swap(card->striker, card->nonStriker);
    }
    PrepareNextOver();
}

// Goes from the batting place through the order to the squad place. Both numbers are held in
// range, so a bad index gives the nearest man rather than reading outside the arrays.
const Cricketer& Scorecard::Batter(const InningsCard& card, int index) {
    const Squad& squad = Squads::of(card.battingTeam);
    const int at = card.order[static_cast<std::size_t>(std::clamp(index, 0, InningsCard::kBatters - 1))];
    return squad.players[static_cast<std::size_t>(std::clamp(at, 0, Squad::kPlayers - 1))];
}

const Cricketer& Scorecard::Bowler(const InningsCard& card, int index) {
    const Squad& squad = Squads::of(card.bowlingTeam);
    const int at = card.bowlerOf[static_cast<std::size_t>(std::clamp(index, 0, InningsCard::kBowlers - 1))];
    return squad.players[static_cast<std::size_t>(std::clamp(at, 0, Squad::kPlayers - 1))];
}

std::string Scorecard::BatterName(const InningsCard& card, int index) {
    if (index < 0 || index >= InningsCard::kBatters) {
        return "";
    }
    // Reads the name stored when the innings began. If it is empty the place stands in, counted
    // from 1: index 0 gives "Batter 1".
    const std::string& name = card.batters[static_cast<std::size_t>(index)].name;
    return name.empty() ? "Batter " + std::to_string(index + 1) : name;
}

std::string Scorecard::BowlerName(const InningsCard& card, int index) {
    if (index < 0 || index >= InningsCard::kBowlers) {
        return "";
    }
    const std::string& name = card.bowlers[static_cast<std::size_t>(index)].name;
    return name.empty() ? "Bowler " + std::to_string(index + 1) : name;
}

std::string Scorecard::BatterName(int index) {
    const InningsCard* card = current();
    return card ? BatterName(*card, index) : "Batter " + std::to_string(index + 1);
}

std::string Scorecard::BowlerName(int index) {
    const InningsCard* card = current();
    return card ? BowlerName(*card, index) : "Bowler " + std::to_string(index + 1);
}

// Cricket notation, not a decimal: 8 balls are "1.2", one over and two balls.
std::string Scorecard::Overs(int balls) {
    return std::to_string(balls / 6) + "." + std::to_string(balls % 6);
}

std::string Scorecard::HowOut(const BatterLine& line) {
    // Empty when no bowler is credited. The stored name comes first, since the fallback looks the
    // number up on the running innings' card, which may not be the one this line belongs to.
    const std::string bowler =
        line.bowler < 0 ? "" : "b " + (line.bowlerName.empty() ? BowlerName(line.bowler) : line.bowlerName);
    switch (line.how) {
        case Dismissal::None:
            return line.batted ? "not out" : "";
        case Dismissal::Bowled:
            return bowler;
        case Dismissal::Caught:
            // The catcher's surname is preferred, then the field position, then a plain "fielder".
            if (!line.catcher.empty()) {
                return "c " + line.catcher + " " + bowler;
            }
            return (line.fielder.empty() ? std::string("c fielder")
                                         : "c " + fieldPositionCardName(line.fielder)) +
                   " " + bowler;
        case Dismissal::CaughtBehind:
            return "c " + (line.catcher.empty() ? std::string("keeper") : line.catcher) + " " + bowler;
        case Dismissal::RunOut:
            return "run out";
        case Dismissal::Lbw:
            return "lbw " + bowler;
        case Dismissal::Stumped:
            return "st " + (line.catcher.empty() ? std::string("keeper") : line.catcher) + " " + bowler;
    }
    return "";
}

// One card that was begun is enough to tell both teams: the side asked for either batted or bowled
// in it. Cards with no length are skipped, and -1 means no innings has begun.
int Scorecard::SquadTeam(bool playerSide) {
    for (const InningsCard& card : cards_) {
        if (card.inningsOvers > 0) {
            return card.playerBats == playerSide ? card.battingTeam : card.bowlingTeam;
        }
    }
    return -1;
}

Scorecard::Award Scorecard::PlayerOfTheMatch(Winner winner) {
    // -1 leaves both teams in the running, which is how a tie is handled; otherwise only the
    // winner's players are considered.
    const int winnerTeam = winner == Winner::Tie ? -1 : SquadTeam(winner == Winner::Player);
    struct Figures {
        int runs = 0, balls = 0, wickets = 0, conceded = 0, bowled = 0;
        bool batted = false;
    };
    // By team and squad place.
    std::array<std::array<Figures, Squad::kPlayers>, Squads::kTeams> all{};
    std::array<bool, Squads::kTeams> played{};
    for (const InningsCard& card : cards_) {
        // An innings in which no ball was released adds nothing and does not mark its teams as
        // having played.
        if (card.deliveries.empty() && card.balls == 0) {
            continue;
        }
        played[static_cast<std::size_t>(card.battingTeam)] = true;
        played[static_cast<std::size_t>(card.bowlingTeam)] = true;
        for (int i = 0; i < InningsCard::kBatters; ++i) {
            const BatterLine& line = card.batters[static_cast<std::size_t>(i)];
            // Added up by squad place rather than batting place, so a man's batting, his bowling
            // and his part in further innings come together in one entry.
            Figures& figures = all[static_cast<std::size_t>(card.battingTeam)]
                                  [static_cast<std::size_t>(card.order[static_cast<std::size_t>(i)])];
            figures.runs += line.runs;
            figures.balls += line.balls;
            figures.batted = figures.batted || line.batted;
        }
        for (int i = 0; i < InningsCard::kBowlers; ++i) {
            const BowlerLine& line = card.bowlers[static_cast<std::size_t>(i)];
            Figures& figures = all[static_cast<std::size_t>(card.bowlingTeam)]
                                  [static_cast<std::size_t>(card.bowlerOf[static_cast<std::size_t>(i)])];
            figures.wickets += line.wickets;
            figures.conceded += line.runs;
            figures.bowled += line.balls;
        }
    }
    Award award;
    float best = -1;
    for (int team = 0; team < Squads::kTeams; ++team) {
        if (!played[static_cast<std::size_t>(team)] || (winnerTeam >= 0 && team != winnerTeam)) {
            continue;
        }
        for (int i = 0; i < Squad::kPlayers; ++i) {
            // Example: 40 runs, one wicket, and 24 balls bowled for 20 runs give 40 + 20 + 0.5 *
            // (24 - 20) = 62 points. Conceding more than a run a ball takes points away.
            const Figures& figures = all[static_cast<std::size_t>(team)][static_cast<std::size_t>(i)];
            // Runs and wickets, and a little for an economical spell.
            const float points =
                static_cast<float>(figures.runs) + 20.0f * static_cast<float>(figures.wickets) +
                (figures.bowled > 0
                     ? 0.5f * (static_cast<float>(figures.bowled) - static_cast<float>(figures.conceded))
                     : 0.0f);
            // On equal points the man found first stays, by team number and then by squad place.
            if (points <= best) {
                continue;
            }
            best = points;
            award.team = team;
            award.name = Squads::of(team).players[static_cast<std::size_t>(i)].fullName();
            std::string text;
            // Batting and bowling are shown only where he faced or bowled a ball: "40 (31), 1/20"
            // for both, one half alone otherwise.
            if (figures.batted && figures.balls > 0) {
                text = std::to_string(figures.runs) + " (" + std::to_string(figures.balls) + ")";
            }
            if (figures.bowled > 0) {
                text += (text.empty() ? "" : ", ") + std::to_string(figures.wickets) + "/" +
                        std::to_string(figures.conceded);
            }
            award.figures = text;
        }
    }
    return award;
}

std::string Scorecard::Text(int number, const std::string& battingSide) {
    const InningsCard* card = Scorecard::card(number);
    if (!card) {
        return "";
    }
    std::string text;
    // One buffer is used again for each row. snprintf stops at its size, so a long name is cut
    // short instead of running past the end.
    char line[160];
    std::snprintf(line, sizeof line, "%s: %d/%d (%s overs)\n", battingSide.c_str(), card->runs, card->wickets,
                  Overs(card->balls).c_str());
    text += line;
    std::string didNotBat;
    for (int i = 0; i < InningsCard::kBatters; ++i) {
        const BatterLine& batter = card->batters[static_cast<std::size_t>(i)];
        if (!batter.batted) {
            didNotBat += (didNotBat.empty() ? "" : ", ") + BatterName(*card, i);
            continue;
        }
        // The name and the dismissal take 15 + 1 + 34 = 50 columns, the width of the single text
        // column in the extras and total rows, so the runs line up beneath each other.
        std::snprintf(line, sizeof line, "  %-15s %-34s %3d (%d)\n", BatterName(*card, i).c_str(),
                      HowOut(batter).c_str(), batter.runs, batter.balls);
        text += line;
    }
    std::snprintf(
        line, sizeof line, "  %-50s %3d\n",
        ("Extras (w " + std::to_string(card->wides) + ", nb " + std::to_string(card->noBalls) + ")").c_str(),
        card->extras());
    text += line;
    std::snprintf(
        line, sizeof line, "  %-50s %3d\n",
        ("Total (" + std::to_string(card->wickets) + " wkts, " + Overs(card->balls) + " ov)").c_str(),
        card->runs);
    text += line;
    if (!didNotBat.empty()) {
        text += "  Did not bat: " + didNotBat + "\n";
    }
    if (!card->fall.empty()) {
        text += "  Fall of wickets:";
        for (const FallOfWicket& fall : card->fall) {
            // The ball line's notation: the sixth ball of the seventh over is 6.6, not 7.0.
            const int over = fall.over >= 0 ? fall.over : std::max(fall.balls - 1, 0) / 6;
            // Without a recorded delivery the place comes from the count: 42 balls give over 41 /
            // 6 = 6 and ball 41 % 6 + 1 = 6. A count of 0 gives 0.1.
            const int ball = fall.over >= 0 ? fall.ball : (fall.balls == 0 ? 1 : (fall.balls - 1) % 6 + 1);
            const std::string at = std::to_string(over) + "." + std::to_string(ball);
            std::snprintf(line, sizeof line, " %d-%d (%s, %s)", fall.wicket, fall.runs,
                          BatterName(*card, fall.batter).c_str(), at.c_str());
            text += line;
        }
        text += "\n";
    }
    text += "  Bowling           O    R  W  wd\n";
    for (int i = 0; i < InningsCard::kBowlers; ++i) {
        const BowlerLine& bowler = card->bowlers[static_cast<std::size_t>(i)];
        // Balls alone would not do: a bowler whose deliveries were all wides has none counted but
        // has given away runs, and must still be listed.
        if (bowler.balls == 0 && bowler.runs == 0) {
            continue;
        }
        std::snprintf(line, sizeof line, "  %-15s %4s %4d %2d %2d\n", BowlerName(*card, i).c_str(),
                      Overs(bowler.balls).c_str(), bowler.runs, bowler.wickets, bowler.wides);
        text += line;
    }
    return text;
}

}  // namespace game
