#include "match/scorecard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fielding/field_positions.h"
#include "match/score.h"

namespace game {

std::vector<InningsCard> Scorecard::cards_;
int Scorecard::current_ = -1;

namespace {

template <class Lines, class Field>
int sumOf(const Lines& lines, Field field) {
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

void Scorecard::NewMatch() {
    cards_.clear();
    current_ = -1;
}

void Scorecard::BeginInnings(int number, bool playerBats) {
    if (number < 0) {
        return;
    }
    if (static_cast<int>(cards_.size()) <= number) {
        cards_.resize(static_cast<std::size_t>(number) + 1);
    }
    InningsCard& card = cards_[static_cast<std::size_t>(number)];
    card = InningsCard{};
    card.playerBats = playerBats;
    card.batters[0].batted = true;
    card.batters[1].batted = true;
    current_ = number;
}

InningsCard* Scorecard::current() {
    if (current_ < 0 || current_ >= static_cast<int>(cards_.size())) {
        return nullptr;
    }
    return &cards_[static_cast<std::size_t>(current_)];
}

const InningsCard* Scorecard::card(int number) {
    if (number < 0 || number >= static_cast<int>(cards_.size()) || number > current_) {
        return nullptr;
    }
    return &cards_[static_cast<std::size_t>(number)];
}

void Scorecard::Credit(Innings innings, RunKind kind, int runs) {
    (innings == Innings::batting ? score::scorevalue : Aiscore::scorevalue) += runs;
    InningsCard* card = current();
    if (!card || card->playerBats != (innings == Innings::batting)) {
        return;
    }
    card->runs += runs;
    BatterLine& striker = card->batters[static_cast<std::size_t>(card->striker)];
    BowlerLine& bowler = card->bowlers[static_cast<std::size_t>(card->bowling)];
    bowler.runs += runs;
    if (!card->deliveries.empty()) {
        BallRecord& ball = card->deliveries.back();
        ball.runs += runs;
        if (ball.kind != BallKind::Wicket) {
            switch (kind) {
                case RunKind::Bat:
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
            bowler.balls -= 1;
            striker.balls -= 1;
            card->balls -= 1;
            break;
        case RunKind::NoBall:
            card->noBalls += runs;
            break;
    }
}

void Scorecard::BallReleased(float speedKmh, int ballType) {
    InningsCard* card = current();
    if (!card) {
        return;
    }
    card->bowling = InningsCard::bowlerOfOver(card->balls / 6);
    BallRecord ball;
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
    if (!card || card->wickets >= InningsCard::kBatters - 1) {
        return;
    }
    int& slot = strikerOut ? card->striker : card->nonStriker;
    BatterLine& out = card->batters[static_cast<std::size_t>(slot)];
    out.how = how == Dismissal::None ? Dismissal::Caught : how;
    out.fielder = fielder;
    if (out.how != Dismissal::RunOut) {
        out.bowler = card->bowling;
        card->bowlers[static_cast<std::size_t>(card->bowling)].wickets += 1;
    }
    if (!card->deliveries.empty()) {
        BallRecord& ball = card->deliveries.back();
        ball.kind = BallKind::Wicket;
        ball.how = out.how;
        ball.out = slot;
        ball.fielder = fielder;
        ball.word = Word(ball, *card);
    }
    card->wickets += 1;
    card->fall.push_back(FallOfWicket{card->wickets, card->runs, card->balls, slot});
    if (!card->deliveries.empty()) {
        card->fall.back().over = card->deliveries.back().over;
        card->fall.back().ball = card->deliveries.back().ball;
    }
    if (card->nextIn < InningsCard::kBatters) {
        slot = card->nextIn++;
        card->batters[static_cast<std::size_t>(slot)].batted = true;
    }
}

void Scorecard::BallPitched(float x, float z) {
    InningsCard* card = current();
    if (!card || card->deliveries.empty() || card->deliveries.back().pitched) {
        return;
    }
    BallRecord& ball = card->deliveries.back();
    ball.pitched = true;
    ball.pitchX = x;
    ball.pitchZ = z;
}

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

float Scorecard::SpeedKmh(float ballSpeed) {
    return 95.0f + (ballSpeed - 15.0f) * (150.0f - 95.0f) / (28.0f - 15.0f);
}

std::string Scorecard::Word(const BallRecord& ball, const InningsCard& card) {
    const auto runsWord = [](int runs) { return std::to_string(runs) + (runs == 1 ? " run" : " runs"); };
    switch (ball.kind) {
        case BallKind::Wicket: {
            std::string word = "wicket";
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

void Scorecard::DeliveryDone(int runsRun) {
    InningsCard* card = current();
    if (!card) {
        return;
    }
    if (runsRun % 2 == 1) {
        std::swap(card->striker, card->nonStriker);
    }
    // The over's last ball: the other batsman faces the next over.
    if (card->balls > 0 && card->balls % 6 == 0 && card->balls != card->overChangedAt) {
        card->overChangedAt = card->balls;
        std::swap(card->striker, card->nonStriker);
    }
}

std::string Scorecard::BatterName(int index) {
    return "Batter " + std::to_string(index + 1);
}

std::string Scorecard::BowlerName(int index) {
    return "Bowler " + std::to_string(index + 1);
}

std::string Scorecard::Overs(int balls) {
    return std::to_string(balls / 6) + "." + std::to_string(balls % 6);
}

std::string Scorecard::HowOut(const BatterLine& line) {
    const std::string bowler = line.bowler >= 0 ? "b " + BowlerName(line.bowler) : "";
    switch (line.how) {
        case Dismissal::None:
            return line.batted ? "not out" : "";
        case Dismissal::Bowled:
            return bowler;
        case Dismissal::Caught:
            return (line.fielder.empty() ? std::string("c fielder")
                                         : "c " + fieldPositionCardName(line.fielder)) +
                   " " + bowler;
        case Dismissal::CaughtBehind:
            return "c keeper " + bowler;
        case Dismissal::RunOut:
            return "run out";
        case Dismissal::Lbw:
            return "lbw " + bowler;
        case Dismissal::Stumped:
            return "st keeper " + bowler;
    }
    return "";
}

std::string Scorecard::Text(int number, const std::string& battingSide) {
    const InningsCard* card = Scorecard::card(number);
    if (!card) {
        return "";
    }
    std::string text;
    char line[160];
    std::snprintf(line, sizeof line, "%s: %d/%d (%s overs)\n", battingSide.c_str(), card->runs, card->wickets,
                  Overs(card->balls).c_str());
    text += line;
    std::string didNotBat;
    for (int i = 0; i < InningsCard::kBatters; ++i) {
        const BatterLine& batter = card->batters[static_cast<std::size_t>(i)];
        if (!batter.batted) {
            didNotBat += (didNotBat.empty() ? "" : ", ") + BatterName(i);
            continue;
        }
        std::snprintf(line, sizeof line, "  %-10s %-28s %3d (%d)\n", BatterName(i).c_str(),
                      HowOut(batter).c_str(), batter.runs, batter.balls);
        text += line;
    }
    std::snprintf(
        line, sizeof line, "  %-39s %3d\n",
        ("Extras (w " + std::to_string(card->wides) + ", nb " + std::to_string(card->noBalls) + ")").c_str(),
        card->extras());
    text += line;
    std::snprintf(
        line, sizeof line, "  %-39s %3d\n",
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
            const int ball = fall.over >= 0 ? fall.ball : (fall.balls == 0 ? 1 : (fall.balls - 1) % 6 + 1);
            const std::string at = std::to_string(over) + "." + std::to_string(ball);
            std::snprintf(line, sizeof line, " %d-%d (%s, %s)", fall.wicket, fall.runs,
                          BatterName(fall.batter).c_str(), at.c_str());
            text += line;
        }
        text += "\n";
    }
    text += "  Bowling      O    R  W  wd\n";
    for (int i = 0; i < InningsCard::kBowlers; ++i) {
        const BowlerLine& bowler = card->bowlers[static_cast<std::size_t>(i)];
        if (bowler.balls == 0 && bowler.runs == 0) {
            continue;
        }
        std::snprintf(line, sizeof line, "  %-10s %4s %4d %2d %2d\n", BowlerName(i).c_str(),
                      Overs(bowler.balls).c_str(), bowler.runs, bowler.wickets, bowler.wides);
        text += line;
    }
    return text;
}

}  // namespace game
