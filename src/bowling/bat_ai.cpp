#include "bowling/bat_ai.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "batsmen/batsmanmove.h"
#include "bowling/ball_controller.h"
#include "bowling/controller.h"
#include "fielding/feildset.h"
#include "match/over.h"
#include "match/score.h"
#include "match/wicketnoball.h"
#include "menus/forwarder.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/settings.h"

namespace game {

platform::InstanceSlot<BatAi> BatAi::instance;
bool BatAi::Cup = false;
int BatAi::chosenDifficulty = -1;

namespace {

// ---------------------------------------------------------------------------
// The table of choices. Every number the computer batsman plays by is here.

// Where the striker stands and where the ball meets the bat.
constexpr float kStrikerX = 0.45f;
constexpr float kStrikerZ = 17.5f;
constexpr float kCreaseZ = 17.5f;
// A turning ball keeps about this share of its sideways start off the pitch
// (measured: the bounce and the grip take the rest).
constexpr float kTurnKept = 0.72f;
// The spin factor of the scene; the batsman reads the turn from the type and the speed.
constexpr float kSpinRead = 3.5f;

// Lines, by where the ball will pass the crease (the stumps stand from x -0.11 to 0.11).
enum Line { wideOff, offSide, stumps, legSide, lineCount };
// Beyond this the ball is going past out of reach (the wide begins at -1.2): leave it.
constexpr float kOutOfReachX = -1.3f;
constexpr float kWideOffX = -0.75f;  // a foot and more outside off stump: room to cut or drive
constexpr float kOffSideX = -0.2f;   // outside off stump, the channel of uncertainty
constexpr float kLegSideX = 0.25f;   // past leg stump: the batsman's pads and hips

// Lengths, by the pitch point's z (the striker's crease is at 17.5, the bowler's at -0.2).
enum Length { shortBall, goodLength, fullBall, yorker, fullToss, lengthCount };
constexpr float kShortZ = 13.3f;     // up at the ribs: pull or cut
constexpr float kGoodZ = 15.3f;      // neither back nor forward: defend or push
constexpr float kFullZ = 17.0f;      // on the front foot: drive
constexpr float kYorkerZ = 17.8f;    // at the toes: dig it out
// Beyond the yorker the ball does not pitch before the bat: a full toss, there to be hit.

constexpr int kStrokeCount = 10;

// How each stroke is played.
struct StrokeShape {
    // Bearings in degrees: 0 back past the bowler, positive to the off side, 180 behind.
    float fromBearing, toBearing;
    // How fast the ball leaves the bat, units per second: on this outfield a ball
    // rolls v*v/11 units, so 15 stops in the ring, 22 at the deep fielders, 28 at the rope.
    float slowest, fastest;
    // Lofted: the loft drawn when the stroke goes in the air, above the floor.
    float loftLow, loftHigh;
    // How much harder than the ball's own difficulty this stroke is to time.
    float missFactor;
};

// For the leg-side strokes the bearings are negative. A stroke's side follows
// the line (see `sideOf`): a drive outside off goes through the covers, one at
// the legs through midwicket.
constexpr std::array<StrokeShape, kStrokeCount> kShapes = {{
    // leave: no swing.
    {0, 0, 0, 0, 0, 0, 0.0f},
    // defence: a firm block back down the pitch, far enough for mid-off or mid-on
    // to come in for it (a ball dead at the batsman's feet would lie there).
    {-25, 25, 9, 12, 0, 0, 0.6f},
    // push: a soft stroke into the ring, the single's stroke.
    {20, 75, 17, 23, 8, 14, 0.8f},
    // drive: full face through the line; hard enough to beat the ring.
    {5, 50, 24, 34, 16, 32, 1.0f},
    // cut: square on the off side off a short or wide ball.
    {75, 115, 24, 34, 14, 30, 1.1f},
    // pull: square on the leg side off a short ball.
    {-70, -110, 24, 34, 16, 34, 1.1f},
    // glance: the ball's pace helped on fine on the leg side.
    {-120, -155, 14, 22, 6, 14, 0.9f},
    // steer: run down fine on the off side, to third man.
    {120, 150, 13, 20, 6, 14, 0.9f},
    // edge: a late stroke at a ball outside off takes the edge, fine behind.
    {150, 185, 12, 19, 3, 12, 1.0f},
    // slog: the big hit over the top, leg side or straight (mistimed, see `kMistimed...`).
    {-60, 20, 34, 42, 24, 38, 1.4f},
}};

// Which strokes each ball draws, by line (rows) and length: the weights of leave,
// defence, push, drive, cut, pull, glance, steer, edge (never chosen: it comes
// from timing), slog. The slog's weight is multiplied by how much the batsman
// must attack.
using Weights = std::array<float, kStrokeCount>;
constexpr std::array<std::array<Weights, lengthCount>, lineCount> kWeights = {{
    // wide outside off: leave or free the arms; never a pull or glance.
    {{
        {1, 0, 0, 0, 5, 0, 0, 2, 0, 0},  // short: cut, or leave it alone
        {1, 0, 1, 1, 4, 0, 0, 2, 0, 0},  // good: cut, the odd steer or leave
        {1, 0, 2, 5, 1, 0, 0, 0, 0, 1},  // full: drive through the covers
        {0, 3, 2, 1, 0, 0, 0, 1, 0, 0},  // yorker: jam the bat down
        {0, 0, 1, 5, 1, 0, 0, 0, 0, 2},  // full toss: hit it
    }},
    // outside off: the corridor; defend or push the good ones, drive the full ones.
    {{
        {0, 1, 0, 0, 4, 1, 0, 2, 0, 0},  // short: cut or ride it
        {1, 1, 3, 4, 0, 0, 0, 1, 0, 0},  // good: push for one or drive on the up
        {0, 1, 2, 5, 0, 0, 0, 0, 0, 1},  // full: drive
        {0, 3, 2, 1, 0, 0, 0, 0, 0, 0},  // yorker: dig it out
        {0, 0, 1, 5, 0, 0, 0, 0, 0, 2},  // full toss: drive hard
    }},
    // at the stumps: defend the good ones, pull the short, drive the full.
    {{
        {0, 1, 1, 0, 0, 5, 0, 0, 0, 1},  // short: pull
        {0, 1, 4, 2, 0, 0, 0, 0, 0, 0},  // good: work it for one, or drive
        {0, 1, 2, 4, 0, 0, 0, 0, 0, 2},  // full: straight drive
        {0, 3, 2, 0, 0, 0, 1, 0, 0, 0},  // yorker: dig it out
        {0, 0, 1, 4, 0, 1, 0, 0, 0, 3},  // full toss: hit it
    }},
    // at the legs: help it round the corner.
    {{
        {0, 1, 0, 0, 0, 5, 3, 0, 0, 1},  // short: pull
        {0, 2, 3, 0, 0, 1, 4, 0, 0, 0},  // good: glance or push through midwicket
        {0, 0, 2, 3, 0, 0, 3, 0, 0, 2},  // full: on drive, flick
        {0, 2, 1, 0, 0, 0, 4, 0, 0, 0},  // yorker: flick off the toes
        {0, 0, 1, 2, 0, 2, 2, 0, 0, 3},  // full toss: anywhere
    }},
}};

// How often a ball of each line and length beats the bat of a middling batsman
// (skill 0.5), whatever the stroke. At the stumps a miss is bowled: kept low, as
// real batsmen are bowled in about one dismissal in six. Outside off a miss is a
// "Beaten!" and a dot.
constexpr std::array<std::array<float, lengthCount>, lineCount> kMissChance = {{
    {0.13f, 0.15f, 0.10f, 0.22f, 0.04f},  // wide outside off
    {0.10f, 0.12f, 0.08f, 0.20f, 0.03f},  // outside off
    {0.05f, 0.06f, 0.05f, 0.18f, 0.02f},  // at the stumps
    {0.06f, 0.07f, 0.06f, 0.14f, 0.03f},  // at the legs
}};

// Strength: a novice misses about half again as often, the best about a third less.
constexpr float kMissAtNoSkill = 1.4f;
constexpr float kMissDropWithSkill = 0.8f;
// A novice plays the wrong stroke for the ball one time in three; the best never.
constexpr float kMisfitAtNoSkill = 0.33f;
// A wrong stroke is harder to time.
constexpr float kMisfitMissFactor = 1.6f;
// Of the swings that connect, this share is "perfect" at no skill, rising with it;
// the rest are a little early ("nice") or late ("good").
constexpr float kPerfectAtNoSkill = 0.3f;
constexpr float kPerfectGainWithSkill = 0.5f;
// Early turns the stroke towards the leg side, late towards the off side.
constexpr float kTimingTurn = 14.0f;
// Late at a ball outside off: the edge, for all but the best.
constexpr float kEdgeAtNoSkill = 0.28f;
constexpr float kEdgeDropWithSkill = 0.2f;
// A lofted stroke not timed right is skied: it leaves slower and steeper, and
// comes down where the ring or the deep can get under it.
constexpr float kMistimedPower = 0.86f;
constexpr float kMistimedExtraLoft = 5.0f;
// A floor of this much loft or more puts a ground stroke in the air.
constexpr float kFloorLoftMatters = 8.0f;
// Where such a stroke is meant to come down, from the striker: short of the ring
// (24-27 away), or over it and short of the deep fielders (54-56).
constexpr float kShortOfTheRingCarry = 11.0f;
constexpr float kOverTheRingCarry = 38.0f;
constexpr float kChipFastest = 19.0f;
constexpr float kOverTheRingSpread = 10.0f;
// Of the good batsmen, the share who go over the ring rather than short of it.
constexpr float kOverTheRingShare = 0.3f;
constexpr float kGravity = 20.0f;
constexpr float kRadians = 3.14159265f / 180.0f;
// Direction: a novice sprays the stroke this many degrees either way, the best half as much.
constexpr float kSprayAtNoSkill = 18.0f;
// A batsman picks the gap: the best of this many tries, more often the better he is.
constexpr int kGapTries = 4;
constexpr float kGapSeekingAtNoSkill = 0.4f;
// Fielders within this of the striker guard the gaps (the ring and the deep).
constexpr float kFieldSeen = 75.0f;
// Along the ground: a shade of loft over the floor.
constexpr float kGroundLoft = 2.0f;

// Attack: how often an attacking stroke goes in the air, at no need and at full need.
constexpr float kLoftAtRest = 0.09f;
constexpr float kLoftAtFullAttack = 0.55f;
// Setting a total: the batsman opens his shoulders over the innings.
constexpr float kFirstInningsAttackStart = 0.35f;
constexpr float kFirstInningsAttackGain = 0.6f;
// Chasing: the required rate (runs an over) that asks for no risk, and for all-out attack.
constexpr float kCalmRate = 5.0f;
constexpr float kDesperateRate = 14.0f;
// With this many down a wicket may lose the match: keep it on the ground.
constexpr int kTailWickets = 8;
constexpr float kTailAttackFactor = 0.3f;

// Running. The batsmen run at 10 units per second; a fielder sprints at about 7.
constexpr float kRunnerSpeed = 10.0f;
constexpr float kFielderRunSpeed = 7.0f;
// From the take to the release of the return (the pick-up and the wind-up), and
// its flight to the bowler (measured: about 1.2 s and 1.5 to 2 s).
constexpr float kTakeToRelease = 1.2f;
constexpr float kThrowFlight = 1.7f;
// A taken ball this near a fielder is in his hand; the returns go to the bowler's end.
constexpr float kInHandReach = 3.0f;
constexpr platform::Vec3 kBowlerEnd{0.0f, 0.0f, -0.2f};
// A rolling ball slows by about this much a second on the outfield (a ball at v stops after v*v/11).
constexpr float kRollingSlowdown = 5.5f;
// The spare time the batsmen want before they set off: a novice wants little
// (and is run out), the best want about half a second.
constexpr float kRunMarginAtNoSkill = 0.25f;
constexpr float kRunMarginGainWithSkill = 0.5f;
// Past half-way they keep going: turning back then is the slower way home.
constexpr float kCommitShare = 0.5f;
// How far out a batsman's judgement of a run may be, in seconds, at no skill; none at the best.
constexpr float kMisjudgementAtNoSkill = 0.6f;

// The tournament: the first group match's batsman and the final's (floor 15).
constexpr float kTournamentSkillAtNoFloor = 0.4f;
constexpr float kTournamentSkillAtFinal = 0.9f;
constexpr float kFinalFloor = 15.0f;
// Quick match.
constexpr std::array<float, 3> kDifficultySkill = {0.25f, 0.7f, 0.9f};

// ---------------------------------------------------------------------------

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

// Everyone in the field the batsman sees: the roster and whoever stands off it.
std::vector<const platform::GameObject*> fieldSeen() {
    std::vector<const platform::GameObject*> field;
    if (const feildset* roster = feildset::instance.get()) {
        field.assign(roster->fielders.begin(), roster->fielders.end());
    }
    if (const BatAi* batsman = BatAi::instance.get()) {
        field.insert(field.end(), batsman->offRoster.begin(), batsman->offRoster.end());
    }
    return field;
}

// The smallest angle, in degrees, between a bearing and any fielder seen from the striker.
float gapAt(float bearing) {
    if (!feildset::instance) {
        return 180.0f;
    }
    float gap = 180.0f;
    for (const platform::GameObject* fielder : fieldSeen()) {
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
        const float done = 1.0f - static_cast<float>(match.ballsLeft) / static_cast<float>(std::max(1, match.ballsInInnings));
        attack = kFirstInningsAttackStart + kFirstInningsAttackGain * done * done;
    }
    if (match.wicketsDown >= kTailWickets && attack < 1.0f) {
        attack *= kTailAttackFactor;
    }
    return std::clamp(attack, 0.0f, 1.0f);
}

}  // namespace

RunCall callRun(const RunPicture& picture, float skill, float misjudgement) {
    const float margin = kRunMarginAtNoSkill + kRunMarginGainWithSkill * skill;
    const float spare = picture.ballBackIn + misjudgement - picture.runTakes;
    if (!picture.running) {
        return spare > margin ? RunCall::run : RunCall::stay;
    }
    // Running: turn back while it is the quicker way home and the run is not on.
    if (spare < 0 && picture.runDone < kCommitShare) {
        return RunCall::turnBack;
    }
    return RunCall::stay;
}

float BatAi::ballBackIn(float heldFor) {
    const BallController* ball = BallController::instance.get();
    const feildset* roster = feildset::instance.get();
    if (!ball || !ball->rb || !ball->ball) {
        return 0.0f;
    }
    const platform::Vec3 at = ball->ball->transform().position();
    const platform::Vec3 velocity = ball->rb->velocity();
    const float speed = glm::length(platform::Vec3(velocity.x, 0, velocity.z));
    if (roster && roster->hasReachedBall) {
        // Taken: still in a fielder's hand, or on its way back to the bowler.
        for (const platform::GameObject* fielder : fieldSeen()) {
            const platform::Vec3 place = fielder->transform().position();
            if (glm::length(platform::Vec3(at.x - place.x, 0, at.z - place.z)) < kInHandReach) {
                return std::max(0.0f, kTakeToRelease - heldFor) + kThrowFlight;
            }
        }
        const float toBowler = glm::length(platform::Vec3(at.x - kBowlerEnd.x, 0, at.z - kBowlerEnd.z));
        return toBowler / std::max(speed, 1.0f);
    }
    // Free: where it will stop if nobody stops it, and the nearest fielder to that.
    const float roll = speed * speed / (2.0f * kRollingSlowdown);
    const platform::Vec3 heading = speed > 0 ? platform::Vec3(velocity.x, 0, velocity.z) / speed : platform::Vec3(0.0f);
    const platform::Vec3 stop = at + heading * roll;
    float nearest = 1e9f;
    if (roster) {
        for (const platform::GameObject* fielder : fieldSeen()) {
            const platform::Vec3 place = fielder->transform().position();
            // He meets it on the way if he stands near its path, else where it stops.
            const float toStop = glm::length(platform::Vec3(stop.x - place.x, 0, stop.z - place.z));
            const float toBall = glm::length(platform::Vec3(at.x - place.x, 0, at.z - place.z));
            nearest = std::min(nearest, std::min(toStop, toBall));
        }
    }
    if (nearest > 1e8f) {
        return 0.0f;
    }
    return nearest / kFielderRunSpeed + kTakeToRelease + kThrowFlight;
}

void BatAi::onFrame() {
    Batsmanmove* striker = Batsmanmove::instance.get();
    if (!striker) {
        return;
    }
    striker->decidesOwnRuns = false;
    const feildset* roster = feildset::instance.get();
    if (roster && roster->hasReachedBall) {
        if (takenAt_ < 0) {
            takenAt_ = time().time();
        }
    } else {
        takenAt_ = -1;
    }
    const bool running = striker->RunningForwards();
    if (!running && !striker->CanStartRun()) {
        return;
    }
    RunPicture picture;
    picture.running = running;
    picture.ballBackIn = ballBackIn(takenAt_ < 0 ? 0.0f : static_cast<float>(time().time() - takenAt_));
    const float length = std::max(1.0f, striker->RunLength());
    if (running) {
        picture.runTakes = striker->RunRemaining() / kRunnerSpeed;
        picture.runDone = 1.0f - striker->RunRemaining() / length;
    } else if (striker->Running()) {
        // On his way back after turning: he does not set off again.
        return;
    } else {
        picture.runTakes = length / kRunnerSpeed;
    }
    switch (callRun(picture, strength.skill, last.runMisjudgement)) {
        case RunCall::run:
            striker->StartRun();
            break;
        case RunCall::turnBack:
            striker->TurnBack();
            break;
        case RunCall::stay:
            break;
    }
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

StrokeDecision BatAi::decide(const BallReading& ball, const MatchSituation& match, const BatsmanStrength& strength) {
    platform::Random& random = platform::random();
    const float skill = std::clamp(strength.skill, 0.0f, 1.0f);
    StrokeDecision decision;
    // A fixed number of draws per ball, whatever is chosen, so one choice never
    // shifts the draws of the next.
    std::array<float, 13> draw{};
    for (float& value : draw) {
        value = random.real(0.0f, 1.0f);
    }

    decision.runMisjudgement = (draw[12] * 2.0f - 1.0f) * kMisjudgementAtNoSkill * (1.0f - skill);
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

    // The timing: a miss, or a swing that connects early, right or late.
    const float missFactor = kShapes[static_cast<std::size_t>(decision.stroke)].missFactor;
    const float miss = kMissChance[line][length] * missFactor * (kMissAtNoSkill - kMissDropWithSkill * skill) *
                       (misfit ? kMisfitMissFactor : 1.0f);
    const float perfectShare = kPerfectAtNoSkill + kPerfectGainWithSkill * skill;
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
    if (decision.timing == 3 && offStroke && (line == wideOff || line == offSide) &&
        draw[5] < kEdgeAtNoSkill - kEdgeDropWithSkill * skill) {
        decision.stroke = Stroke::edge;
    }

    // The direction: within the stroke's arc, to the side the line gives, in a gap if he can find one.
    const StrokeShape& shape = kShapes[static_cast<std::size_t>(decision.stroke)];
    const float side = sideOf(decision.stroke, line, draw[6]);
    const auto bearingAt = [&](float at) { return side * (shape.fromBearing + (shape.toBearing - shape.fromBearing) * at); };
    float bearing = bearingAt(draw[7]);
    if (draw[8] < kGapSeekingAtNoSkill + (1.0f - kGapSeekingAtNoSkill) * skill && decision.stroke != Stroke::edge && decision.stroke != Stroke::defence) {
        float best = gapAt(bearing);
        for (int attempt = 1; attempt < kGapTries; ++attempt) {
            const float candidate = bearingAt(std::fmod(draw[7] + static_cast<float>(attempt) / kGapTries, 1.0f));
            const float gap = gapAt(candidate);
            if (gap > best) {
                best = gap;
                bearing = candidate;
            }
        }
    }
    const float spray = kSprayAtNoSkill * (1.0f - 0.5f * skill);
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
    const float loft = lofted ? shape.loftLow + (shape.loftHigh - shape.loftLow) * draw[11] : kGroundLoft * draw[11];
    // The floor is the lowest loft, not a loft added on top: a stroke meant to go
    // up goes up as far as it would anyway.
    decision.elevation = std::clamp(std::max(strength.floor, loft), strength.floor, kMaximumElevation);
    if (decision.elevation < strength.floor) {
        decision.elevation = strength.floor;
    }

    // The power: the stroke's own, harder when the batsman goes after the ball.
    const float power = lofted ? 1.0f : draw[11];
    decision.strokeSpeed = shape.slowest + (shape.fastest - shape.slowest) * power;
    if (lofted && decision.timing != 2 && decision.stroke != Stroke::edge) {
        decision.strokeSpeed *= kMistimedPower;
        decision.elevation = std::min(kMaximumElevation, decision.elevation + kMistimedExtraLoft);
    }
    // Made to loft by the floor: a stroke meant for the ground is played to come
    // down short of the ring or, by a good batsman, over it and short of the deep.
    if (!lofted && decision.elevation >= kFloorLoftMatters && decision.stroke != Stroke::defence) {
        const float rise = std::sin(2.0f * decision.elevation * kRadians);
        const bool over = draw[3] < skill * kOverTheRingShare;
        const float carry = over ? kOverTheRingCarry + kOverTheRingSpread * draw[9] : kShortOfTheRingCarry;
        decision.strokeSpeed = std::sqrt(kGravity * carry / std::max(rise, 0.2f));
        if (!over) {
            // Any harder and it runs on past the ring after it lands.
            decision.strokeSpeed = std::min(decision.strokeSpeed, kChipFastest);
        }
    }
    return decision;
}

void BatAi::Batit() {
    last = decide(readBall(), readSituation(), strength);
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
