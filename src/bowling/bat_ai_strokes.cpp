#include <algorithm>
#include <array>
#include <cmath>

#include "bowling/ball_controller.h"
#include "bowling/bat_ai.h"
#include "bowling/bat_ai_tuning.h"
#include "bowling/controller.h"
#include "fielding/feildset.h"
#include "match/over.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/wicketnoball.h"
#include "menus/forwarder.h"
#include "platform/random.h"
#include "platform/settings.h"

// The computer batsman's stroke: what he reads of the ball and the match at the
// release, and the stroke, timing, direction, loft and power he chooses.

namespace game {

using namespace bat_ai_tuning;

platform::InstanceSlot<BatAi> BatAi::instance;
bool BatAi::Cup = false;
int BatAi::chosenDifficulty = -1;

namespace {

Line lineOf(float creaseX) {
    if (creaseX < kWideOffX) {
        return wideOff;
    }
    if (creaseX < kOffSideX) {
        return offSide;
    }
    if (creaseX <= kLegSideX) {
        return stumps;
    }
    return legSide;
}

Length lengthOf(float pitchZ) {
    if (pitchZ < kShortZ) {
        return shortBall;
    }
    if (pitchZ < kGoodZ) {
        return goodLength;
    }
    if (pitchZ < kFullZ) {
        return fullBall;
    }
    if (pitchZ < kYorkerZ) {
        return yorker;
    }
    return fullToss;
}

// Drives and pushes go with the line: the off side for a ball outside off, the
// leg side for one at the legs, either side of straight for one at the stumps.
float sideOf(Stroke stroke, Line line, float draw) {
    if (stroke != Stroke::drive && stroke != Stroke::push && stroke != Stroke::defence) {
        return 1.0f;
    }
    if (line == legSide) {
        return -1.0f;
    }
    if (line == stumps) {
        return draw < 0.5f ? -1.0f : 1.0f;
    }
    return 1.0f;
}

// The yaw that sends the ball along a bearing (0 straight, positive to the off side).
float yawFor(float bearing) {
    // The ball leaves against the bat's facing: yaw 90 sends it to -x, the off side.
    float yaw = bearing;
    while (yaw > BatAi::kMaximumAngle) {
        yaw -= 360.0f;
    }
    while (yaw < BatAi::kMinimumAngle) {
        yaw += 360.0f;
    }
    return yaw;
}

// The smallest angle, in degrees, between a bearing and any fielder seen from the striker.
float gapAt(float bearing) {
    if (!feildset::instance) {
        return 180.0f;
    }
    float gap = 180.0f;
    for (const platform::GameObject* fielder : BatAi::fieldSeen()) {
        const platform::Vec3 at = fielder->transform().position();
        const float dx = at.x - kStrikerX;
        const float dz = at.z - kStrikerZ;
        if (dx * dx + dz * dz > kFieldSeen * kFieldSeen) {
            continue;
        }
        const float fielderBearing = std::atan2(-dx, -dz) * 57.2957795f;
        float apart = std::fabs(fielderBearing - bearing);
        apart = std::fmod(apart, 360.0f);
        gap = std::min(gap, std::min(apart, 360.0f - apart));
    }
    return gap;
}

float attackFor(const MatchSituation& match) {
    float attack = 0;
    const int balls = std::max(1, match.ballsLeft);
    if (match.chasing) {
        const float rate = 6.0f * static_cast<float>(match.runsNeeded) / static_cast<float>(balls);
        attack = std::clamp((rate - kCalmRate) / (kDesperateRate - kCalmRate), 0.0f, 1.0f);
    } else {
        const float done = 1.0f - static_cast<float>(match.ballsLeft) /
                                      static_cast<float>(std::max(1, match.ballsInInnings));
        attack = kFirstInningsAttackStart + kFirstInningsAttackGain * done * done;
    }
    if (match.wicketsDown >= kTailWickets && attack < 1.0f) {
        attack *= kTailAttackFactor;
    }
    return std::clamp(attack, 0.0f, 1.0f);
}

// How much harder than a medium-paced straight ball this one is to play with this stroke.
struct BallThreat {
    float beats = 1;        // times the chance to beat the bat or take the edge
    float perfectLost = 0;  // off the share of perfectly timed swings
    float spray = 1;        // times the spread of the stroke's direction
};

BallThreat threatOf(const BallReading& ball, Line line, Length length, Stroke stroke) {
    BallThreat threat;
    const float speed = ball.speed > 0 ? ball.speed : kReferencePace;
    const float pace = std::pow(speed / kReferencePace, kPaceExponent);
    const float turn = ball.type != 0 ? std::clamp((kSpinRead / speed) / kSlowestTurn, 0.0f, 1.0f) : 0.0f;
    const Weights& row = kWeights[line][length];
    const float most = *std::max_element(row.begin(), row.end());
    const float fit = most > 0 ? row[static_cast<std::size_t>(stroke)] / most : 0.0f;
    threat.beats = pace * (1.0f + kTurnThreat * turn) * (1.0f + kUnfitRisk * (1.0f - fit));
    threat.perfectLost = kPerfectLostToPace * (speed - kReferencePace) / 10.0f + kPerfectLostToTurn * turn;
    threat.spray = 1.0f + kTurnSpray * turn;
    // Pitched up on the stumps (a full toss goes over the pads): the straight bat is safe;
    // across the line at the pads in line, or a spinner turning in at them, is beaten.
    const bool pitchedUp = length == goodLength || length == fullBall || length == yorker;
    if (line == stumps && pitchedUp) {
        const bool straightBat = stroke == Stroke::defence || stroke == Stroke::drive;
        const bool acrossTheLine =
            stroke == Stroke::pull || stroke == Stroke::slog || stroke == Stroke::glance;
        const bool padInLine = ball.creaseX >= kPadInLineX;
        threat.beats *= straightBat ? kStraightBatMiss : 1.0f;
        threat.beats *= acrossTheLine && padInLine ? kAcrossTheLineMiss : 1.0f;
        threat.beats *= ball.type == 1 && padInLine ? kTurningInMiss : 1.0f;
    }
    return threat;
}

}  // namespace

float BatAi::ropeDistance(float bearing) {
    const float radians = bearing * kRadians;
    const float dx = -std::sin(radians);
    const float dz = -std::cos(radians);
    const float x = kStrikerX / render::kBoundaryRadiusX;
    const float z = (kStrikerZ - render::kPitchCenterZ) / render::kBoundaryRadiusZ;
    const float ux = dx / render::kBoundaryRadiusX;
    const float uz = dz / render::kBoundaryRadiusZ;
    // |p + t u| = 1 on the ellipse made a circle, for the positive t.
    const float a = ux * ux + uz * uz;
    const float b = 2.0f * (x * ux + z * uz);
    const float c = x * x + z * z - 1.0f;
    return (-b + std::sqrt(std::max(0.0f, b * b - 4.0f * a * c))) / (2.0f * a);
}

// Everyone in the field the batsman sees: the roster and whoever stands off it.
std::vector<const platform::GameObject*> BatAi::fieldSeen() {
    std::vector<const platform::GameObject*> field;
    if (const feildset* roster = feildset::instance.get()) {
        field.assign(roster->fielders.begin(), roster->fielders.end());
    }
    if (const BatAi* batsman = BatAi::instance.get()) {
        field.insert(field.end(), batsman->offRoster.begin(), batsman->offRoster.end());
    }
    return field;
}

std::string_view strokeName(Stroke stroke) {
    static constexpr std::array<std::string_view, kStrokeCount> names = {
        "leave", "defence", "push", "drive", "cut", "pull", "glance", "steer", "edge", "slog"};
    return names[static_cast<std::size_t>(stroke)];
}

float skillOf(Difficulty difficulty) {
    return kDifficultySkill[static_cast<std::size_t>(std::clamp(static_cast<int>(difficulty), 0, 2))];
}

float skillForFloor(float floor) {
    const float stage = std::clamp(floor / kFinalFloor, 0.0f, 1.0f);
    return kTournamentSkillAtNoFloor + (kTournamentSkillAtFinal - kTournamentSkillAtNoFloor) * stage;
}

Difficulty BatAi::quickMatchDifficulty() {
    if (chosenDifficulty >= 0 && chosenDifficulty <= 2) {
        return static_cast<Difficulty>(chosenDifficulty);
    }
    return static_cast<Difficulty>(platform::Settings::current().number(kDifficultySetting, 1, 0, 2));
}

void BatAi::chooseQuickMatchDifficulty(Difficulty difficulty) {
    // Kept for this run even if the settings file cannot be written.
    platform::Settings::current().setNumber(kDifficultySetting, static_cast<int>(difficulty));
}

void BatAi::onCreate() {
    instance = this;
}

void BatAi::onStart() {
    instance = this;
    // A scene opened on its own has no settings object: it plays as a quick match.
    Cup = Forwarder::instance && Forwarder::instance->Cup;
    if (Cup && Forwarder::instance) {
        strength.floor = Forwarder::instance->min;
        strength.skill = skillForFloor(strength.floor);
    } else {
        strength.floor = 0;
        strength.skill = skillOf(quickMatchDifficulty());
    }
}

BallReading BatAi::readBall() {
    BallReading reading;
    const BallController* ball = BallController::instance.get();
    if (!ball) {
        return reading;
    }
    const platform::Vec3 from = ball->startPosition;
    const platform::Vec3 to = ball->targetPosition;
    reading.pitchX = to.x;
    reading.pitchZ = to.z;
    reading.type = ball->ballType;
    reading.speed = ball->ballSpeed;
    const float along = to.z - from.z;
    const float slope = std::fabs(along) > 1e-3f ? (to.x - from.x) / along : 0.0f;
    if (ball->ballType == 0 || to.z >= kCreaseZ) {
        // Straight, or a full toss that meets the bat before it can turn: the line holds.
        reading.creaseX = to.x + slope * (kCreaseZ - to.z);
    } else {
        const float turn = ball->ballSpeed > 0 ? kSpinRead / ball->ballSpeed : 0.0f;
        reading.creaseX = to.x + (ball->ballType == 1 ? turn : -turn) * kTurnKept * (kCreaseZ - to.z);
    }
    return reading;
}

MatchSituation BatAi::readSituation() {
    MatchSituation match;
    match.ballsInInnings = std::max(1, Over::overs);
    // The release has already counted this ball.
    const int bowled = Over::instance ? Over::instance->ovrs - 1 : 0;
    match.ballsLeft = std::max(1, match.ballsInInnings - bowled);
    match.wicketsDown = Wicketnoball::instance ? Wicketnoball::instance->countwick : 0;
    // The player batted first: the computer chases his total.
    match.chasing = Over::bat;
    if (match.chasing) {
        match.runsNeeded = std::max(0, score::scorevalue + 1 - Aiscore::scorevalue);
    }
    return match;
}

StrokeDecision BatAi::decide(const BallReading& ball, const MatchSituation& match,
                             const BatsmanStrength& strength) {
    platform::Random& random = platform::random();
    const float skill = std::clamp(strength.skill, 0.0f, 1.0f);
    StrokeDecision decision;
    // A fixed number of draws per ball, whatever is chosen, so one choice never
    // shifts the draws of the next.
    std::array<float, 15> draw{};
    for (float& value : draw) {
        value = random.real(0.0f, 1.0f);
    }

    decision.runMisjudgement =
        (draw[12] * 2.0f - 1.0f) *
        (kMisjudgementAtBest + (kMisjudgementAtNoSkill - kMisjudgementAtBest) * (1.0f - skill));
    if (draw[14] < kMixUpAtBest + (kMixUpAtNoSkill - kMixUpAtBest) * (1.0f - skill)) {
        decision.runMisjudgement += kMixUpBoldness;
    }
    const Line line = lineOf(ball.creaseX);
    const Length length = lengthOf(ball.pitchZ);
    const float attack = attackFor(match);

    if (ball.creaseX < kOutOfReachX) {
        // Going past out of reach: the umpire will call it.
        decision.stroke = Stroke::leave;
        decision.timing = kNoSwing;
        decision.elevation = strength.floor;
        return decision;
    }

    // The stroke: drawn from what fits the ball, or, for a weaker batsman, now and then anything.
    Weights weights = kWeights[line][length];
    weights[static_cast<std::size_t>(Stroke::slog)] *= attack * 2.0f;
    weights[static_cast<std::size_t>(Stroke::edge)] = 0;
    const bool misfit = draw[0] < kMisfitAtNoSkill * (1.0f - skill);
    if (misfit) {
        weights = {0, 1, 1, 1, 1, 1, 1, 1, 0, 1};
    }
    float total = 0;
    for (const float weight : weights) {
        total += weight;
    }
    float pick = draw[1] * total;
    decision.stroke = Stroke::defence;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0 && pick < weights[i]) {
            decision.stroke = static_cast<Stroke>(i);
            break;
        }
        pick -= weights[i];
    }
    if (decision.stroke == Stroke::leave) {
        decision.timing = kNoSwing;
        decision.elevation = strength.floor;
        return decision;
    }

    // The timing: a miss, or a swing that connects early, right or late; harder
    // against pace and turn, and for a stroke the ball does not call for.
    const BallThreat threat = threatOf(ball, line, length, decision.stroke);
    const float missFactor = kShapes[static_cast<std::size_t>(decision.stroke)].missFactor;
    const float miss = kMissChance[line][length] * missFactor *
                       (kMissAtNoSkill - kMissDropWithSkill * skill) * (misfit ? kMisfitMissFactor : 1.0f) *
                       threat.beats;
    const float perfectShare =
        std::clamp(kPerfectAtNoSkill + kPerfectGainWithSkill * skill - threat.perfectLost, kLeastPerfectShare,
                   kMostPerfectShare);
    if (draw[2] < miss) {
        decision.timing = 0;
    } else if (draw[3] < perfectShare) {
        decision.timing = 2;
    } else {
        decision.timing = draw[4] < 0.5f ? 1 : 3;
    }
    // Late at a ball outside off: the edge carries behind.
    const bool offStroke = decision.stroke == Stroke::drive || decision.stroke == Stroke::push ||
                           decision.stroke == Stroke::defence || decision.stroke == Stroke::cut;
    // A leg-break turning away from the stumps finds the edge too.
    const bool leavingHim = line == wideOff || line == offSide || (line == stumps && ball.type == 2);
    if (decision.timing == 3 && offStroke && leavingHim &&
        draw[5] < (kEdgeAtNoSkill - kEdgeDropWithSkill * skill) * threat.beats) {
        decision.stroke = Stroke::edge;
    }

    // The direction: within the stroke's arc, to the side the line gives, in a gap if he can find one.
    const StrokeShape& shape = kShapes[static_cast<std::size_t>(decision.stroke)];
    const float side = sideOf(decision.stroke, line, draw[6]);
    const auto bearingAt = [&](float at) {
        return side * (shape.fromBearing + (shape.toBearing - shape.fromBearing) * at);
    };
    float bearing = bearingAt(draw[7]);
    if (draw[8] < kGapSeekingAtNoSkill + (1.0f - kGapSeekingAtNoSkill) * skill &&
        decision.stroke != Stroke::edge && decision.stroke != Stroke::defence) {
        float best = gapAt(bearing);
        for (int attempt = 1; attempt < kGapTries; ++attempt) {
            const float candidate =
                bearingAt(std::fmod(draw[7] + static_cast<float>(attempt) / kGapTries, 1.0f));
            const float gap = gapAt(candidate);
            if (gap > best) {
                best = gap;
                bearing = candidate;
            }
        }
    }
    const float spray = kSprayAtNoSkill * (1.0f - 0.5f * skill) * threat.spray;
    bearing += (draw[9] * 2.0f - 1.0f) * spray;
    if (decision.timing == 1) {
        bearing -= kTimingTurn;
    } else if (decision.timing == 3 && decision.stroke != Stroke::edge) {
        bearing += kTimingTurn;
    }
    decision.angle = yawFor(bearing);

    // The loft: in the air as the match asks, never below the floor.
    const bool attacking = decision.stroke != Stroke::defence && decision.stroke != Stroke::push;
    // With the tail in, and no need to hurry, nothing goes in the air on purpose.
    const bool guarding = match.wicketsDown >= kTailWickets && attack < 0.5f;
    const float loftShare = guarding ? 0.0f : kLoftAtRest + (kLoftAtFullAttack - kLoftAtRest) * attack;
    const bool lofted = decision.stroke == Stroke::slog || decision.stroke == Stroke::edge ||
                        (attacking && draw[10] < loftShare);
    const float loft =
        lofted ? shape.loftLow + (shape.loftHigh - shape.loftLow) * draw[11] : kGroundLoft * draw[11];
    // The floor is the lowest loft, not a loft added on top: a stroke meant to go
    // up goes up as far as it would anyway.
    decision.elevation = std::clamp(std::max(strength.floor, loft), strength.floor, kMaximumElevation);
    if (decision.elevation < strength.floor) {
        decision.elevation = strength.floor;
    }

    // The power: the stroke's own, harder when the batsman goes after the ball.
    // Along the ground only a well-timed stroke has the top of its range; one a
    // little early or late has the bottom of it.
    const float power = lofted                 ? 1.0f
                        : decision.timing == 2 ? kTimedPowerFrom + (1.0f - kTimedPowerFrom) * draw[11]
                                               : kMistimedPowerTo * draw[11];
    decision.strokeSpeed = shape.slowest + (shape.fastest - shape.slowest) * power;
    if (decision.stroke == Stroke::edge) {
        // A faster ball flies faster off the edge, to the keeper or over him.
        decision.strokeSpeed += kEdgeKeepsPace * (ball.speed - kReferencePace);
    }
    // Going for the rope: struck to carry it, as the match asks.
    const bool clearing =
        lofted && decision.stroke != Stroke::edge &&
        (decision.stroke == Stroke::slog || draw[13] < kClearingAtRest + (1.0f - kClearingAtRest) * attack);
    if (clearing) {
        decision.elevation =
            std::clamp(std::max(decision.elevation,
                                kClearingLoftLow + (kClearingLoftHigh - kClearingLoftLow) * draw[11]),
                       strength.floor, kMaximumElevation);
        const float rise = std::sin(2.0f * decision.elevation * kRadians);
        decision.strokeSpeed =
            std::sqrt(kGravity * BatAi::ropeDistance(bearing) * kClearTheRopeBy / std::max(rise, 0.2f));
    }
    if (lofted && decision.timing != 2 && decision.stroke != Stroke::edge) {
        decision.strokeSpeed *= kMistimedPower;
        decision.elevation = std::min(kMaximumElevation, decision.elevation + kMistimedExtraLoft);
    }
    // Made to loft by the floor: a stroke meant for the ground is played to come
    // down short of the ring or, by a good batsman, over it and short of the deep.
    if (!lofted && decision.elevation >= kFloorLoftMatters && decision.stroke != Stroke::defence) {
        const bool over = draw[3] < skill * kOverTheRingShare;
        const bool timed = decision.timing == 2;
        float carry = kShortOfTheRingCarry;
        if (over) {
            carry = kOverTheRingCarry + kOverTheRingSpread * draw[9];
            if (!timed) {
                carry *= kOverTheRingMistimedShortest +
                         (kOverTheRingMistimedLongest - kOverTheRingMistimedShortest) * draw[13];
            }
        } else if (!timed) {
            // The mistiming, not the batsman, decides how hard a chip comes off: no cap.
            carry *= kChipMistimedShortest + (kChipMistimedLongest - kChipMistimedShortest) * draw[13];
            decision.elevation = std::min(kMaximumElevation, decision.elevation + kChipSkied);
        }
        const float flight = std::sin(2.0f * decision.elevation * kRadians);
        decision.strokeSpeed = std::sqrt(kGravity * carry / std::max(flight, 0.2f));
        if (!over && timed) {
            // Any harder and it runs on past the ring after it lands.
            decision.strokeSpeed = std::min(decision.strokeSpeed, kChipFastest);
        }
    }
    return decision;
}

BatsmanStrength BatAi::facing() const {
    BatsmanStrength striker = strength;
    const InningsCard* card = Scorecard::current();
    if (card && !card->playerBats) {
        const float role = Scorecard::Batter(*card, card->striker).battingSkill;
        striker.skill = std::clamp(strength.skill + (role - kTopOrderBatting) * kRoleWeight, 0.0f, 1.0f);
    }
    return striker;
}

void BatAi::Batit() {
    last = decide(readBall(), readSituation(), facing());
    timings = last.timing;
    drangangle = last.angle;
    elevation = last.elevation;
    if (BallController::instance) {
        BallController::instance->timing = timings;
        BallController::instance->angles = drangangle;
    }
    if (Controller::instance) {
        Controller::instance->BatElevation(elevation);
        // The stroke's power: the ball leaves at the bat's speed and half its own.
        const float ballSpeed = BallController::instance ? BallController::instance->ballSpeed : 0.0f;
        Controller::instance->BatSpeed(last.strokeSpeed - 0.5f * ballSpeed);
    }
}

}  // namespace game
