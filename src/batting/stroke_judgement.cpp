#include "batting/stroke_judgement.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// --- the timing window ---
// Either side of the best moment a stroke is still good: about a practised
// player's spread, so he times most balls well and some not.
constexpr float kGoodWindowSeconds = 0.032f;
// Within this share of the window the stroke is perfect.
constexpr float kPerfectShare = 0.35f;
// The ball speed at which the window is as above; a faster ball leaves less time
// (the window shrinks with the speed to this power), a slower one more.
constexpr float kReferencePace = 21.0f;
constexpr float kPaceWindowPower = 0.6f;
// A turning ball is harder to hit along the line.
constexpr float kSpinWindowScale = 0.9f;
// A ball that asks for another stroke (risk 1) leaves this much less of the window.
constexpr float kRiskWindowShrink = 0.45f;
// A lofted swing at full power has this much of the window; at no power, the second.
constexpr float kLoftedWindowAtFullPower = 0.75f;
constexpr float kLoftedWindowAtNoPower = 1.2f;

// --- edges ---
// Even a good stroke finds the edge now and then; more as the timing goes, the
// pace rises, the ball turns, the stroke fights the ball's line and length and
// the lofted swing is harder.
constexpr float kEdgeBase = 0.005f;
constexpr float kEdgeMissFree = 0.6f;  // windows of timing error before it starts to tell
constexpr float kEdgePerMiss = 0.08f;
constexpr float kEdgeAtTopPace = 0.02f;  // added at the computer's fastest, 28
constexpr float kSlowestPace = 15.0f;
constexpr float kFastestPace = 28.0f;
constexpr float kEdgeForSpin = 0.01f;
constexpr float kEdgePerRisk = 0.04f;
constexpr float kEdgePerLoftedPower = 0.03f;
constexpr float kMostEdgeChance = 0.55f;
// The share of edges off a stroke to the off side (or straight) that go off the
// outside edge, behind on the off side; the rest come off the inside edge, fine
// on the leg side or into the stumps.
constexpr float kOutsideEdgeShare = 0.75f;
constexpr float kInsideEdgeShareOnLegSide = 0.55f;
// An edge keeps only a part of the stroke's power.
constexpr float kEdgePowerLow = 0.3f;
constexpr float kEdgePowerHigh = 0.55f;
// Most edges go down or fall short; the few that carry go to the keeper and the
// slips (the height is drawn with its square, so the low ones are the many).
constexpr float kEdgeElevationLow = -10.0f;
constexpr float kEdgeElevationHigh = 12.0f;
// A lofted swing that finds the top edge goes up steeply and comes down inside the ring.
constexpr float kSkierElevationLow = 55.0f;
constexpr float kSkierElevationHigh = 75.0f;
constexpr float kSkierPowerLow = 0.45f;
constexpr float kSkierPowerHigh = 0.65f;
constexpr float kSkierShareOfLoftedEdges = 0.5f;
// Going over the top at a ball that does not ask for it (a bouncer or a yorker)
// is the slogger's gamble: its edge chance grows with the swing's power (steeply:
// a full swing commits the batsman) and the timing error, and mostly finds the
// top edge. Per unit of that power, over the timing error plus the base below.
constexpr float kLoftedGamblePowerExponent = 6.0f;
constexpr float kLoftedGambleBase = 0.5f;
constexpr float kEdgePerLoftedBouncer = 8.0f;
constexpr float kEdgePerLoftedYorker = 0.3f;
constexpr float kMostLoftedGambleEdgeChance = 1.0f;
constexpr float kSkierShareOfGambledEdges = 1.0f;
// A loft at a ball that calls for it (a half-volley, a ball short enough to pull)
// edges less and, mistimed, hangs less than the plain loft.
constexpr float kLoftedCalledForEdgeRelief = 0.05f;
constexpr float kLoftedCalledForHangShare = 0.3f;
// A loft at a good length or a yorker, with power, climbs as its timing goes
// (degrees per window of error beyond perfect, at full risk and power).
constexpr float kHangPerLoftedGamble = 15.0f;
// A loft needs a full swing: below this much of the slider it is scooped and hangs
// (degrees per unit of power short of it).
constexpr float kFullLoftPower = 0.75f;
constexpr float kHangPerMissingLoftPower = 100.0f;

// --- direction ---
// Early, the bat has come round: the ball goes further to the leg side; late, it
// goes finer on the off side. Degrees per second of error, and the most.
constexpr float kTurnDegreesPerSecond = 450.0f;
constexpr float kMostTurn = 45.0f;
// Scatter about the swipe's line, in degrees (one spread).
constexpr float kScatterBase = 3.0f;
constexpr float kScatterPerMiss = 5.0f;
constexpr float kScatterForSpin = 5.0f;
constexpr float kScatterPerRisk = 6.0f;

// --- power ---
// A good stroke keeps most of the power; beyond the window it falls away quickly.
constexpr float kPowerLostAcrossGood = 0.18f;
constexpr float kLoftedPowerLostAcrossGood = 0.08f;
constexpr float kPowerLostPerMissBeyond = 0.22f;
constexpr float kLeastPower = 0.35f;

// --- height ---
// The lofted stroke's angle when it is well struck: flat and hard over the ring,
// hard to get under; perfectly timed, flatter still. (The bat is tilted 45.)
constexpr float kLoftedElevation = 36.0f;
constexpr float kPerfectLoftedElevation = 32.0f;
// Mistimed, it climbs and hangs: degrees per window beyond good, up to the most.
constexpr float kHangPerMiss = 20.0f;
constexpr float kMostHangElevation = 68.0f;
constexpr float kGroundElevation = -1.0f;
// A mistimed ground stroke may go up off the toe or a leading edge.
constexpr float kPopUpPerMiss = 0.25f;
constexpr float kMostPopUpChance = 0.4f;
constexpr float kPopUpElevationLow = 12.0f;
constexpr float kPopUpElevationHigh = 30.0f;

// --- line and length ---
// Where the ball pitched, as the batsman reads it.
constexpr float kShortOfLength = 12.8f;  // shorter than this: pull and cut
constexpr float kFullLength = 15.6f;     // fuller: drive
constexpr float kYorkerLength = 17.0f;   // at the toes: only a block or a dig out
constexpr float kBouncerLength = 12.3f;  // shorter than this: at the chest and the chin
// Along the x of the ball at the bat: off stump is about -0.11; a ball beyond
// this is wide outside off, one beyond the second on the stumps or the pads.
constexpr float kWideOutsideOff = -0.9f;
constexpr float kOnTheStumps = -0.2f;

struct LengthRisk {
    float inFront;  // strokes within 45 degrees of straight
    float square;   // 45 to 120 degrees
    float behind;   // finer than 120
};
// A short ball is for the pull and the cut; a driven short ball goes up off the
// splice. A full ball is for the drive; square it is a cross-bat slog at a ball on
// the stumps. The yorker lets nothing through cleanly.
constexpr LengthRisk kShortRisk{0.6f, 0.0f, 0.25f};
constexpr LengthRisk kGoodLengthRisk{0.15f, 0.35f, 0.45f};
constexpr LengthRisk kFullRisk{0.0f, 0.4f, 0.5f};
constexpr LengthRisk kYorkerRisk{0.5f, 0.7f, 0.6f};
// Over the top: a lofted stroke is safe off a half-volley or a ball short enough
// to pull, and a gamble off a good length or a yorker.
constexpr float kLoftedShortRisk = 0.2f;
constexpr float kLoftedGoodLengthRisk = 0.55f;
constexpr float kLoftedFullRisk = 0.1f;
constexpr float kLoftedYorkerRisk = 0.85f;
// Against the line: across it to the leg side from wide outside off, or square on
// the off side from the stumps.
constexpr float kAcrossTheLineRisk = 0.35f;
constexpr float kCutFromTheStumpsRisk = 0.25f;
// The cut of a short wide ball is the safest of strokes.
constexpr float kWideCutRelief = 0.1f;

float wrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) {
        degrees += 360.0f;
    }
    return degrees - 180.0f;
}

// About normal, one spread; from three uniform draws so the generator is the game's one.
float spread(platform::Random& random) {
    return (random.real(-1, 1) + random.real(-1, 1) + random.real(-1, 1));
}

}  // namespace

float LoftedRisk(float pitchedZ) {
    return pitchedZ < kShortOfLength  ? kLoftedShortRisk
           : pitchedZ < kFullLength   ? kLoftedGoodLengthRisk
           : pitchedZ < kYorkerLength ? kLoftedFullRisk
                                      : kLoftedYorkerRisk;
}

float StrokeRisk(float bearing, float pitchedZ, float lineX) {
    const float side = wrapDegrees(bearing);
    const float away = std::abs(side);
    const LengthRisk& length = pitchedZ < kShortOfLength  ? kShortRisk
                               : pitchedZ < kFullLength   ? kGoodLengthRisk
                               : pitchedZ < kYorkerLength ? kFullRisk
                                                          : kYorkerRisk;
    float risk = away <= 45.0f ? length.inFront : away <= 120.0f ? length.square : length.behind;
    if (lineX < kWideOutsideOff && side < -20.0f) {
        risk += kAcrossTheLineRisk;
    }
    if (lineX > kOnTheStumps && side > 60.0f) {
        risk += kCutFromTheStumpsRisk;
    }
    if (lineX < kWideOutsideOff && pitchedZ < kFullLength && side > 60.0f && side < 120.0f) {
        risk -= kWideCutRelief;
    }
    return std::clamp(risk, 0.0f, 1.0f);
}

float RiskOf(const StrokeAttempt& attempt) {
    const float risk = StrokeRisk(attempt.bearing, attempt.pitchedZ, attempt.lineX);
    return attempt.lofted ? std::max(risk, LoftedRisk(attempt.pitchedZ)) : risk;
}

float GoodWindow(const StrokeAttempt& attempt) {
    const float pace = std::max(attempt.ballSpeed, 1.0f);
    float window = kGoodWindowSeconds * std::pow(kReferencePace / pace, kPaceWindowPower);
    if (attempt.ballType != 0) {
        window *= kSpinWindowScale;
    }
    window *= 1.0f - kRiskWindowShrink * RiskOf(attempt);
    if (attempt.lofted) {
        const float power = std::clamp(attempt.power, 0.0f, 1.0f);
        window *= kLoftedWindowAtNoPower + (kLoftedWindowAtFullPower - kLoftedWindowAtNoPower) * power;
    }
    return window;
}

StrokeResult JudgeStroke(const StrokeAttempt& attempt, platform::Random& random) {
    StrokeResult result;
    const float risk = RiskOf(attempt);
    const float miss = std::abs(attempt.timingError) / GoodWindow(attempt);
    const float power = std::clamp(attempt.power, 0.0f, 1.0f);
    const bool spin = attempt.ballType != 0;
    result.miss = miss;
    // Going over the top at a ball that does not ask for it: the harder the swing
    // and the worse the timing, the likelier the edge and the higher it hangs.
    const float loftedPower = attempt.lofted ? std::pow(power, kLoftedGamblePowerExponent) : 0.0f;
    const float gamble = loftedPower * LoftedRisk(attempt.pitchedZ);
    const bool bouncerOrYorker = attempt.pitchedZ < kBouncerLength || attempt.pitchedZ >= kYorkerLength;
    const bool calledFor = (attempt.pitchedZ >= kFullLength && attempt.pitchedZ < kYorkerLength) ||
                           (attempt.pitchedZ >= kBouncerLength && attempt.pitchedZ < kShortOfLength);

    const float paceShare =
        std::clamp((attempt.ballSpeed - kSlowestPace) / (kFastestPace - kSlowestPace), 0.0f, 1.0f);
    float edgeChance = kEdgeBase + kEdgePerMiss * std::max(0.0f, miss - kEdgeMissFree) +
                       kEdgeAtTopPace * paceShare + (spin ? kEdgeForSpin : 0.0f) + kEdgePerRisk * risk +
                       (attempt.lofted ? kEdgePerLoftedPower * power : 0.0f) +
                       (attempt.lofted ? loftedPower * (kLoftedGambleBase + miss) *
                                             (attempt.pitchedZ >= kYorkerLength   ? kEdgePerLoftedYorker
                                              : attempt.pitchedZ < kBouncerLength ? kEdgePerLoftedBouncer
                                                                                  : 0.0f)
                                       : 0.0f);
    if (attempt.lofted && calledFor) {
        edgeChance -= kLoftedCalledForEdgeRelief;
    }
    edgeChance = std::clamp(
        edgeChance, 0.0f, attempt.lofted && bouncerOrYorker ? kMostLoftedGambleEdgeChance : kMostEdgeChance);
    // Every stroke makes the same draws, so one stroke's outcome never shifts the next's.
    const float edgeDraw = random.real(0, 1);
    const float sideDraw = random.real(0, 1);
    const float shapeDraw = random.real(0, 1);
    const float sizeDraw = random.real(0, 1);
    const float scatter = spread(random);

    const float intended = wrapDegrees(attempt.bearing);
    if (edgeDraw < edgeChance) {
        result.grade = StrokeGrade::Edged;
        result.edged = true;
        const float skierShare = bouncerOrYorker ? kSkierShareOfGambledEdges : kSkierShareOfLoftedEdges;
        if (attempt.lofted && shapeDraw < skierShare) {
            // Off the top edge: up, near where the stroke was meant to go, or behind.
            result.bearing = wrapDegrees(intended + (sideDraw - 0.5f) * 120.0f);
            result.elevation = kSkierElevationLow + (kSkierElevationHigh - kSkierElevationLow) * sizeDraw;
            result.power = kSkierPowerLow + (kSkierPowerHigh - kSkierPowerLow) * sizeDraw;
            return result;
        }
        const float outsideShare = intended >= 0 ? kOutsideEdgeShare : 1.0f - kInsideEdgeShareOnLegSide;
        const float fineness = 150.0f + 28.0f * shapeDraw;
        result.bearing = sideDraw < outsideShare ? fineness : -fineness;
        result.elevation = kEdgeElevationLow + (kEdgeElevationHigh - kEdgeElevationLow) * sizeDraw * sizeDraw;
        result.power = kEdgePowerLow + (kEdgePowerHigh - kEdgePowerLow) * (1.0f - sizeDraw);
        return result;
    }

    if (miss <= kPerfectShare) {
        result.grade = StrokeGrade::Perfect;
    } else if (miss <= 1.0f) {
        result.grade = StrokeGrade::Good;
    } else {
        result.grade = attempt.timingError > 0 ? StrokeGrade::Early : StrokeGrade::Late;
    }

    // Early turns it to the leg side (negative bearings), late finer on the off side.
    const float turn = std::clamp(-attempt.timingError * kTurnDegreesPerSecond, -kMostTurn, kMostTurn);
    const float scatterDegrees =
        kScatterBase + kScatterPerMiss * miss + (spin ? kScatterForSpin : 0.0f) + kScatterPerRisk * risk;
    result.bearing = wrapDegrees(intended + turn + scatter * scatterDegrees);

    if (miss <= kPerfectShare) {
        result.power = 1.0f;
    } else if (miss <= 1.0f) {
        // A good lofted stroke still clears the ring and the deep: it loses less than one along the ground.
        const float lost = attempt.lofted ? kLoftedPowerLostAcrossGood : kPowerLostAcrossGood;
        result.power = 1.0f - lost * (miss - kPerfectShare) / (1.0f - kPerfectShare);
    } else {
        result.power =
            std::max(kLeastPower, 1.0f - kPowerLostAcrossGood - kPowerLostPerMissBeyond * (miss - 1.0f));
    }

    if (attempt.lofted) {
        const float scoopHang = kHangPerMissingLoftPower * std::max(0.0f, kFullLoftPower - power);
        if (result.grade == StrokeGrade::Perfect) {
            result.elevation = kPerfectLoftedElevation;
        } else if (result.grade == StrokeGrade::Good) {
            result.elevation = kLoftedElevation + kHangPerLoftedGamble * gamble * (miss - kPerfectShare);
        } else {
            const float hangShare = calledFor ? kLoftedCalledForHangShare : 1.0f;
            result.elevation =
                std::min(kMostHangElevation, kLoftedElevation + hangShare * kHangPerMiss * (miss - 1.0f) +
                                                 kHangPerLoftedGamble * gamble * (miss - kPerfectShare));
        }
        result.elevation = std::min(kMostHangElevation, result.elevation + scoopHang);
    } else {
        result.elevation = kGroundElevation;
        const float popUpChance = std::clamp(kPopUpPerMiss * (miss - 1.0f), 0.0f, kMostPopUpChance);
        if (shapeDraw < popUpChance) {
            result.elevation = kPopUpElevationLow + (kPopUpElevationHigh - kPopUpElevationLow) * sizeDraw;
        }
    }
    return result;
}

const char* StrokeGradeWord(StrokeGrade grade) {
    switch (grade) {
        case StrokeGrade::Perfect:
            return "Perfect";
        case StrokeGrade::Good:
            return "Good";
        case StrokeGrade::Early:
            return "Early";
        case StrokeGrade::Late:
            return "Late";
        case StrokeGrade::Edged:
            return "Edged";
    }
    return "";
}

platform::Vec3 StrokeTravel(float bearing, float elevation) {
    const float b = bearing * platform::kRadiansPerDegree;
    const float e = elevation * platform::kRadiansPerDegree;
    return {-std::sin(b) * std::cos(e), std::sin(e), -std::cos(b) * std::cos(e)};
}

}  // namespace game
