#include "app/autoplay.h"

#include "app/innings_simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "batting/controller_script.h"
#include "fielding/keepe.h"
#include "match/boundary.h"
#include "match/score.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/widgets.h"
#include "presentation/commentary.h"

namespace app {

using platform::Vec2;
using platform::Vec3;

namespace {

// Where a practised player meets the ball: a little in front of the crease line,
// where the bat swings through the line of the ball.
constexpr float kSweetSpotZ = 16.6f;
// A flick of the finger: long enough for any stroke, made within one frame.
constexpr float kFlickLength = 140.0f;
// Where on the screen the swipe starts: the middle, clear of every control.
constexpr Vec2 kSwipeStart{640.0f, 380.0f};
// The crease the batsmen run from, as a player sees it.
constexpr Vec3 kStrikersEnd{0.0f, 0.0f, 17.5f};
constexpr Vec3 kPitchMiddle{0.0f, 0.0f, 8.65f};
// How far from the striker's end a ball still running away must be for the bot
// to go for another run.
constexpr float kSecondRunDistance = 40.0f;
constexpr float kThirdRunDistance = 60.0f;
// The bat slider is set when it reads this close to the bot's setting.
constexpr float kSettingTolerance = 0.02f;

// Shots a player picks, as directions on the screen (the drag angle the game reads
// from them) with how often each is played.
struct Shot {
    float dragAngle;
    float weight;
};
constexpr Shot kShots[] = {
    {0.0f, 2.0f},    // straight back past the bowler
    {40.0f, 3.0f},   // through the off side
    {-40.0f, 3.0f},  // through the on side
    {-90.0f, 1.0f},  // square on the on side
    {-270.0f, 1.0f}, // square on the off side
    // Fine, behind square: rarely, as the keeper stands there.
    {-150.0f, 0.15f},
    {-210.0f, 0.15f},
};

}  // namespace

BattingBot::BattingBot(platform::Runtime& runtime, BotSettings settings) : ScreenBot(runtime, settings) {}

void BattingBot::look() {
    // What a player sees of the ball: where it is now, and how it moved since the last frame.
    platform::GameObject* ball = runtime_.findWithTag("Ball");
    seen_.ballSeen = ball != nullptr;
    if (!ball) {
        hadLastPosition_ = false;
        return;
    }
    const Vec3 position = ball->transform().position();
    const float seconds = runtime_.time().deltaTime();
    if (hadLastPosition_ && seconds > 0) {
        seen_.velocity = (position - lastPosition_) / seconds;
    }
    seen_.position = position;
    lastPosition_ = position;
    hadLastPosition_ = true;
}

void BattingBot::newDelivery() {
    swung_ = false;
    sinceRelease_ = 0;
    runsAsked_ = 0;
    runButtonSeenFor_ = 0;
    const float skill = settings_.skill;
    // A practised eye is off by about 20 ms; an unpractised one by far more.
    std::normal_distribution<float> error(0.0f, 0.02f + (1.0f - skill) * 0.15f);
    timingError_ = error(random_);
    std::uniform_real_distribution<float> moment(0.0f, 1.4f);
    randomMoment_ = moment(random_);
    float total = 0;
    for (const Shot& shot : kShots) {
        total += shot.weight;
    }
    std::uniform_real_distribution<float> pick(0.0f, total);
    float chosen = pick(random_);
    dragAngleDegrees_ = kShots[0].dragAngle;
    for (const Shot& shot : kShots) {
        if (chosen < shot.weight) {
            dragAngleDegrees_ = shot.dragAngle;
            break;
        }
        chosen -= shot.weight;
    }
    std::uniform_real_distribution<float> jitter(-12.0f, 12.0f);
    dragAngleDegrees_ += jitter(random_);
}

void BattingBot::swipe() {
    // The game reads the drag angle as -(90 + the screen direction): turn the chosen
    // stroke back into a direction on the screen (x right, y up).
    const float screenDegrees = -dragAngleDegrees_ - 90.0f;
    const float radians = screenDegrees * platform::kRadiansPerDegree;
    const Vec2 end = kSwipeStart + Vec2(std::cos(radians), std::sin(radians)) * kFlickLength;
    runtime_.input().queuePointer({platform::PointerPhase::Down, kSwipeStart, 0});
    runtime_.input().queuePointer({platform::PointerPhase::Move, (kSwipeStart + end) * 0.5f, 0});
    runtime_.input().queuePointer({platform::PointerPhase::Move, end, 0});
    releaseUp_ = true;
    swung_ = true;
    ++swipes_;
    if (!speedAsPlanned() || !loftAsPlanned()) {
        ++offPlanSwipes_;
    }
}

void BattingBot::act() {
    look();
    const float seconds = runtime_.time().deltaTime();
    if (releaseUp_) {
        runtime_.input().queuePointer({platform::PointerPhase::Up, runtime_.input().pointerPosition(), 0});
        releaseUp_ = false;
        return;
    }

    // A delivery that settles by nothing offers the reset button: press it.
    if (shown("ResetButton")) {
        resetSeenFor_ += seconds;
        if (resetSeenFor_ > 0.5f) {
            tap("ResetButton");
            ++manualResets_;
            resetSeenFor_ = 0;
            return;
        }
    } else {
        resetSeenFor_ = 0;
    }

    const bool panelShown = shown("BatSwipePanel");
    if (panelShown && !panelWasShown_) {
        newDelivery();
    }
    if (!panelShown && panelWasShown_) {
        // Between deliveries: choose the next stroke's power and loft.
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        batSpeedSetting_ = 0.35f + unit(random_) * 0.6f;
        wantsLoft_ = unit(random_) < 0.3f;
    }
    panelWasShown_ = panelShown;

    if (panelShown) {
        sinceRelease_ += seconds;
        if (!swung_ && seen_.ballSeen) {
            bool now = false;
            if (settings_.skill <= 0.0f) {
                now = sinceRelease_ >= randomMoment_;
            } else if (seen_.velocity.z > 1.0f) {
                // The ball is on its way: swipe as it comes into the sweet spot.
                // The input takes effect at the next frame's start, with the ball where it is now.
                const float aim = kSweetSpotZ + seen_.velocity.z * timingError_;
                now = seen_.position.z + seen_.velocity.z * seconds * 0.5f >= aim;
            }
            if (now) {
                swipe();
                return;
            }
        }
        // Run when the ball is far enough that a run is safe, and again while the
        // chase is still going away from the pitch; the button says which run is next.
        if (shown("RunButton")) {
            runButtonSeenFor_ += seconds;
            const platform::Button* run = runtime_.find("RunButton")->getComponent<platform::Button>();
            const std::string next = run ? run->text : "";
            const Vec3 fromPitch = seen_.position - kPitchMiddle;
            const float distance = glm::length(seen_.position - kStrikersEnd);
            const float goingAway =
                glm::length(fromPitch) > 0 ? glm::dot(seen_.velocity, glm::normalize(fromPitch)) : 0.0f;
            // Not after a fielder has it: a ball in his hand or on its way back is no run.
            if (runsAsked_ == 0 && next == "Run" && runButtonSeenFor_ > 0.3f && goingAway > 1.0f) {
                tap("RunButton");
                ++runsAsked_;
                ++runPresses_;
                return;
            }
            const float safe = next == "Third run" ? kThirdRunDistance : kSecondRunDistance;
            if (runsAsked_ > 0 && (next == "Second run" || next == "Third run") && distance > safe &&
                goingAway > 1.0f) {
                tap("RunButton");
                ++runsAsked_;
                ++runPresses_;
                return;
            }
        }
        return;
    }

    // Set the HUD for the next delivery, one control per frame.
    if (!speedAsPlanned()) {
        tapSlider(*slider("BatSpeedSlider"), batSpeedSetting_);
        return;
    }
    if (!loftAsPlanned()) {
        tap("LoftButton");
    }
}

bool BattingBot::speedAsPlanned() const {
    const platform::Slider* speed = slider("BatSpeedSlider");
    return !speed || std::abs(speed->fraction() - batSpeedSetting_) <= kSettingTolerance;
}

bool BattingBot::loftAsPlanned() const {
    const platform::GameObject* picture = runtime_.find("LoftPicture");
    const auto* image = picture ? picture->getComponent<platform::Image>() : nullptr;
    return !image || (image->picture == "loft-air") == wantsLoft_;
}

// ---------------------------------------------------------------------------
// The simulator

namespace {

// The rows of the batting innings in the simulator's table of differences.
struct BattingInningsRows {
    static constexpr const char* scene = "batting";
    static constexpr int toss = 1;
    using Ball = game::ControllerScript;
    using Judge = game::boundary;
    using Keeper = game::keepe;
    static int score() { return game::score::scorevalue; }
    static constexpr bool tellsStrokes = false;
    static std::string stroke() { return "stroke"; }
    static constexpr bool countsHeldBallResets = true;
};

}  // namespace

InningsSummary totalOf(const std::vector<InningsSummary>& summaries) {
    InningsSummary total;
    for (const InningsSummary& innings : summaries) {
        total.runs += innings.runs;
        total.wickets += innings.wickets;
        total.balls += innings.balls;
        total.deliveries += innings.deliveries;
        total.fours += innings.fours;
        total.sixes += innings.sixes;
        total.extras += innings.extras;
        total.connected += innings.connected;
        total.manualResets += innings.manualResets;
        total.bowled += innings.bowled;
        total.caughtByFielder += innings.caughtByFielder;
        total.caughtByKeeper += innings.caughtByKeeper;
        total.runOuts += innings.runOuts;
        total.lbws += innings.lbws;
        total.stumpings += innings.stumpings;
        total.heldBallResets += innings.heldBallResets;
        for (std::size_t i = 0; i < total.byRuns.size(); ++i) {
            total.byRuns[i] += innings.byRuns[i];
        }
        for (std::size_t i = 0; i < total.loftedTo.size(); ++i) {
            total.loftedTo[i] += innings.loftedTo[i];
            total.caughtIn[i] += innings.caughtIn[i];
        }
    }
    return total;
}

int strokeSector(float travelX, float travelZ) {
    // Measured from straight back past the bowler (-z), the off side (-x) positive.
    const float bearing = std::atan2(-travelX, -travelZ) * 57.2957795f;
    const int sector = static_cast<int>(std::floor((bearing + 22.5f) / 45.0f));
    return (sector % 8 + 8) % 8;
}

void printSectors(const InningsSummary& total, std::FILE* out) {
    static const char* const names[] = {"straight", "cover",    "point",     "third man",
                                        "fine",     "fine leg", "square leg", "midwicket"};
    std::fprintf(out, "sectors (lofted strokes, caught):");
    for (std::size_t i = 0; i < total.loftedTo.size(); ++i) {
        std::fprintf(out, " %s %d/%d", names[i], total.loftedTo[i], total.caughtIn[i]);
    }
    std::fprintf(out, "\n");
}

namespace {

// The balance figures over many innings.
void printAggregate(const std::vector<InningsSummary>& summaries, const SimulationOptions& options, std::FILE* out) {
    const InningsSummary total = totalOf(summaries);
    const double count = static_cast<double>(summaries.size());
    const double overs = total.balls / 6.0;
    const double deliveries = std::max(1, total.deliveries);
    std::fprintf(
        out,
        "balance: %zu innings of %d overs at skill %.2f: connected %.0f%% of deliveries, %.2f runs and "
        "%.2f wickets an over (a wicket every %.1f overs), dismissals %d bowled / %d caught in the field / "
        "%d caught behind / %d run out / %d lbw / %d stumped, %d wides (%.2f an over), %.2f fours and %.2f "
        "sixes an innings, %.1f%% of deliveries settled by the reset button (%d offered with the ball "
        "held)\n",
        summaries.size(), options.overs, options.skill, 100.0 * total.connected / deliveries,
        overs > 0 ? total.runs / overs : 0.0, overs > 0 ? total.wickets / overs : 0.0,
        total.wickets > 0 ? overs / total.wickets : 0.0, total.bowled, total.caughtByFielder,
        total.caughtByKeeper, total.runOuts, total.lbws, total.stumpings, total.deliveries - total.balls,
        overs > 0 ? (total.deliveries - total.balls) / overs : 0.0, total.fours / count, total.sixes / count,
        100.0 * total.manualResets / deliveries, total.heldBallResets);
    printSectors(total, out);
}

}  // namespace

std::vector<InningsSummary> simulateInnings(const SimulationOptions& options, std::FILE* out) {
    return simulateWith<BattingInningsRows, BattingBot>(
        options, out, nullptr,
        [&](const std::vector<InningsSummary>& summaries) { printAggregate(summaries, options, out); });
}

void tellCommentary(std::FILE* out, int cardNumber) {
    const game::InningsCard* card = game::Scorecard::card(cardNumber);
    if (!card || card->deliveries.empty()) {
        return;
    }
    const std::string line =
        game::Commentary::LineFor(cardNumber, static_cast<int>(card->deliveries.size()) - 1);
    if (!line.empty()) {
        std::fprintf(out, "commentary: %s\n", line.c_str());
    }
}

}  // namespace app
