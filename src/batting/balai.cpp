#include "batting/balai.h"

#include <algorithm>
#include <cmath>

#include "batting/controller_script.h"
#include "bowling/bat_ai.h"
#include "menus/forwarder.h"
#include "platform/random.h"

namespace game {

platform::InstanceSlot<balai> balai::instance;
std::optional<balai::PinnedDelivery> balai::pinnedForTheRun;

namespace {

// The speeds the computer's in-game range stands for, as the bowling innings shows them.
constexpr float kSlowestKmh = 95.0f;
constexpr float kFastestKmh = 150.0f;
// Each delivery varies about the bowler's usual pace by this much, km/h either side.
constexpr float kPaceVariationKmh = 6.0f;
// A seam bowler's slower ball, and how often he bowls it.
constexpr float kSlowerBallKmh = 22.0f;
constexpr float kSlowerBallShare = 0.08f;
// A spinner's straight one that does not turn, how often.
constexpr float kArmBallShare = 0.15f;

// The craft of the computer's bowling by the quick match's difficulty, and over the
// tournament from its first stage to the final.
constexpr float kCraftByDifficulty[] = {0.2f, 0.5f, 0.85f};
constexpr float kTournamentCraftFirst = 0.3f;
constexpr float kTournamentCraftFinal = 0.9f;
constexpr float kTournamentFinalFloor = 15.0f;

// A ball to the plan: a good length on or just outside off stump. A loose one:
// anywhere in the computer's whole range. The share of plan balls is the craft's.
constexpr float kPlanLengthShort = 13.2f;
constexpr float kPlanLengthFull = 15.4f;
constexpr float kPlanLineOff = -0.9f;
constexpr float kPlanLineStraight = -0.1f;
constexpr float kPlanShareAtNoCraft = 0.3f;
constexpr float kPlanShareAtFullCraft = 0.85f;
// The answers to a batsman's habits: yorkers and bouncers to the slogger, wide of
// off to one who lives on the leg side, at the stumps to one who lives on the off.
constexpr float kYorkerShort = 16.9f;
constexpr float kYorkerFull = 17.6f;
constexpr float kBouncerShort = 11.4f;
constexpr float kBouncerFull = 12.3f;
constexpr float kWideLineOuter = -1.7f;
constexpr float kWideLineInner = -1.0f;
constexpr float kStumpsLineOff = -0.15f;
constexpr float kStumpsLineLeg = 0.3f;
// How many of his last strokes the bowler remembers, and how settled a habit must
// be before he answers it (at full craft he always does then; with less, less often).
constexpr std::size_t kStrokesRemembered = 6;
constexpr int kStrokesToRead = 3;
constexpr float kHabitThreshold = 0.5f;
constexpr float kSideHabitThreshold = 0.7f;
// A stroke counts as a slog when lofted with at least this much of the bat slider.
constexpr float kSlogPower = 0.7f;
// Bearings beyond this, either way, are to one side of the wicket.
constexpr float kSideBearing = 20.0f;

}  // namespace

void balai::onCreate() {
    instance = this;
    runtime().input().setMultiTouchEnabled(false);
    scaleDownDragBy = 0.05f;
}

void balai::onStart() {
    craft = craftOfMatch();
    // The first delivery comes before any reset draws one: a pinned run pins it too.
    if (pinnedForTheRun) {
        Setmark();
    }
}

float balai::inGameSpeed(float kmh) {
    const float share = (kmh - kSlowestKmh) / (kFastestKmh - kSlowestKmh);
    return std::clamp(kMinimumBallSpeed + share * (kMaximumBallSpeed - kMinimumBallSpeed), kMinimumBallSpeed,
                      kMaximumBallSpeed);
}

float balai::craftOfMatch() {
    if (Forwarder::instance && Forwarder::instance->Cup) {
        const float stage = std::clamp(Forwarder::instance->min / kTournamentFinalFloor, 0.0f, 1.0f);
        return kTournamentCraftFirst + (kTournamentCraftFinal - kTournamentCraftFirst) * stage;
    }
    const int level = std::clamp(static_cast<int>(BatAi::quickMatchDifficulty()), 0, 2);
    return kCraftByDifficulty[level];
}

void balai::readTheBatsman() {
    const ControllerScript* ball = ControllerScript::instance.get();
    if (!ball || ball->strokesMade == strokesSeen_) {
        return;
    }
    strokesSeen_ = ball->strokesMade;
    const StrokeAttempt& stroke = ball->lastAttempt;
    const int side = stroke.bearing > kSideBearing ? 1 : stroke.bearing < -kSideBearing ? -1 : 0;
    recent_.emplace_back(stroke.lofted && stroke.power >= kSlogPower, side);
    if (recent_.size() > kStrokesRemembered) {
        recent_.erase(recent_.begin());
    }
    habits = BatsmanHabits{};
    habits.strokes = static_cast<int>(recent_.size());
    for (const auto& [slog, strokeSide] : recent_) {
        habits.slogs += slog ? 1.0f : 0.0f;
        habits.legSide += strokeSide < 0 ? 1.0f : 0.0f;
        habits.offSide += strokeSide > 0 ? 1.0f : 0.0f;
    }
    const float count = static_cast<float>(recent_.size());
    habits.slogs /= count;
    habits.legSide /= count;
    habits.offSide /= count;
}

void balai::Setmark() {
    readTheBatsman();
    platform::Random& random = platform::random();
    // Every delivery makes the same draws, whatever it comes to.
    float x = random.real(kMinimumTargetX, kMaximumTargetX);
    float z = random.real(kMinimumTargetZ, kMaximumTargetZ);
    const float planDraw = random.real(0, 1);
    const float answerDraw = random.real(0, 1);
    const float lineDraw = random.real(0, 1);
    const float lengthDraw = random.real(0, 1);
    const float paceDraw = random.real(-1, 1);
    const float variationDraw = random.real(0, 1);

    const float planShare = kPlanShareAtNoCraft + (kPlanShareAtFullCraft - kPlanShareAtNoCraft) * craft;
    if (planDraw < planShare) {
        x = kPlanLineOff + (kPlanLineStraight - kPlanLineOff) * lineDraw;
        z = kPlanLengthShort + (kPlanLengthFull - kPlanLengthShort) * lengthDraw;
    }
    const bool read = habits.strokes >= kStrokesToRead && answerDraw < craft;
    if (read && habits.slogs >= kHabitThreshold) {
        // Half at his toes, half at his chin.
        if (lengthDraw < 0.5f) {
            z = kYorkerShort + (kYorkerFull - kYorkerShort) * (lengthDraw * 2.0f);
            x = kPlanLineStraight + (kStumpsLineOff - kPlanLineStraight) * lineDraw;
        } else {
            z = kBouncerShort + (kBouncerFull - kBouncerShort) * (lengthDraw * 2.0f - 1.0f);
        }
    } else if (read && habits.legSide >= kSideHabitThreshold) {
        x = kWideLineOuter + (kWideLineInner - kWideLineOuter) * lineDraw;
    } else if (read && habits.offSide >= kSideHabitThreshold) {
        x = kStumpsLineOff + (kStumpsLineLeg - kStumpsLineOff) * lineDraw;
    }
    if (pinnedForTheRun) {
        x = pinnedForTheRun->x;
        z = pinnedForTheRun->z;
    }
    x = std::clamp(x, kMinimumTargetX, kMaximumTargetX);
    z = std::clamp(z, kMinimumTargetZ, kMaximumTargetZ);
    if (marker) {
        marker->transform().setPosition(platform::Vec3(x, 0, z));
    }

    // The bowler's own type and pace: a spinner slips in one that goes straight on,
    // a seamer a slower ball.
    const bool spinner = bowlerStyle.ballType == 1 || bowlerStyle.ballType == 2;
    type = spinner && variationDraw >= kArmBallShare ? bowlerStyle.ballType : 0;
    float kmh = bowlerStyle.paceKmh + paceDraw * kPaceVariationKmh;
    if (!spinner && variationDraw < kSlowerBallShare) {
        kmh -= kSlowerBallKmh;
    }
    if (pinnedForTheRun) {
        type = pinnedForTheRun->type;
        kmh = pinnedForTheRun->kmh;
    }
    ingameBallSpeed = inGameSpeed(kmh);
    if (ControllerScript::instance) {
        ControllerScript::instance->BallSpeed(ingameBallSpeed);
        ControllerScript::instance->BallType(type);
    }
}

}  // namespace game
