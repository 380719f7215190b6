#pragma once
// The computer batsman's tuning: every number he plays by, each with its reason.
// Read by his stroke choice (bat_ai_strokes.cpp) and his running (bat_ai_running.cpp).
#include <array>

#include "bowling/bat_ai.h"
#include "platform/math.h"
#include "render/meshes.h"

namespace game::bat_ai_tuning {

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
constexpr float kShortZ = 13.3f;   // up at the ribs: pull or cut
constexpr float kGoodZ = 15.3f;    // neither back nor forward: defend or push
constexpr float kFullZ = 17.0f;    // on the front foot: drive
constexpr float kYorkerZ = 17.8f;  // at the toes: dig it out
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
    {-10, 100, 16, 22, 8, 14, 0.8f},
    // drive: full face through the line; hard enough to beat the ring.
    {5, 50, 21, 33, 16, 32, 1.0f},
    // cut: square on the off side off a short or wide ball.
    {75, 115, 21, 32, 14, 30, 1.1f},
    // pull: square on the leg side off a short ball.
    {-70, -110, 21, 32, 16, 34, 1.1f},
    // glance: the ball's pace helped on fine on the leg side.
    {-120, -155, 14, 22, 6, 14, 0.9f},
    // steer: run down fine on the off side, to third man.
    {120, 150, 13, 20, 6, 14, 0.9f},
    // edge: a late stroke at a ball outside off takes the edge, fine behind: a thick
    // one flies past gully to third man, a thin one to the keeper.
    {130, 185, 12, 19, 3, 12, 1.0f},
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
        {1, 1, 4, 4, 0, 0, 0, 1, 0, 0},  // good: push for one or drive on the up
        {0, 1, 2, 5, 0, 0, 0, 0, 0, 1},  // full: drive
        {0, 3, 2, 1, 0, 0, 0, 0, 0, 0},  // yorker: dig it out
        {0, 0, 1, 5, 0, 0, 0, 0, 0, 2},  // full toss: drive hard
    }},
    // at the stumps: defend the good ones, pull the short, drive the full.
    {{
        {0, 1, 1, 0, 0, 5, 0, 0, 0, 1},  // short: pull
        {0, 1, 5, 2, 0, 0, 0, 0, 0, 0},  // good: work it for one, or drive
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
    {0.02f, 0.03f, 0.02f, 0.08f, 0.01f},  // at the stumps
    {0.06f, 0.07f, 0.06f, 0.14f, 0.03f},  // at the legs
}};

// The bowler's pace shortens the time to react: a ball's chance to beat the bat,
// and to take the edge, grows as (speed / reference) to this power, and the
// share of perfectly timed swings drops by this much for each tenth above it.
// The reference is a lively medium pace (about 128 km/h); 100 km/h is 16.2 and 145 is 26.8.
constexpr float kReferencePace = 23.0f;
constexpr float kPaceExponent = 1.5f;
constexpr float kPerfectLostToPace = 0.6f;
// Spin: the turn the batsman must allow for (the type's sideways start over the
// speed) makes the line hard to hit and the edge easy: at the slowest spinner's
// turn (0.23) a ball is this much more likely to beat the bat or take the edge,
// loses this share of perfect swings, and the stroke sprays this much wider.
constexpr float kSlowestTurn = kSpinRead / 15.0f;
constexpr float kTurnThreat = 0.9f;
constexpr float kPerfectLostToTurn = 0.2f;
constexpr float kTurnSpray = 0.8f;
// A stroke the ball does not call for (low in its row of the weights) is riskier:
// at no weight it misses and edges this much more often.
constexpr float kUnfitRisk = 1.0f;
// A ball pitched up from middle stump to leg, where the front pad is in line behind
// it, wants a straight bat. Played across the line (a pull, a slog, a glance) it
// beats the bat this much more often and strikes the pad: the lbw of real cricket.
constexpr float kPadInLineX = 0.0f;
constexpr float kAcrossTheLineMiss = 18.0f;
// A straight bat (a defence, a drive) to a ball pitched up on the stumps is rarely beaten.
constexpr float kStraightBatMiss = 0.6f;
// An off-break turning in at the pads draws the bat across the line of it.
constexpr float kTurningInMiss = 5.0f;
// Off the edge the ball keeps this share of its own pace, on top of the stroke.
constexpr float kEdgeKeepsPace = 0.35f;
// However easy the ball, some swings are not timed right.
constexpr float kMostPerfectShare = 0.9f;
constexpr float kLeastPerfectShare = 0.1f;

// Strength: a novice misses about half again as often, the best about a third less.
constexpr float kMissAtNoSkill = 1.4f;
constexpr float kMissDropWithSkill = 0.7f;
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
constexpr float kEdgeAtNoSkill = 0.2f;
constexpr float kEdgeDropWithSkill = 0.14f;
// A lofted stroke not timed right is skied: it leaves slower and steeper, and
// comes down where the ring or the deep can get under it.
constexpr float kMistimedPower = 0.86f;
constexpr float kMistimedExtraLoft = 5.0f;
// Along the ground: the share of a stroke's range of pace a well-timed one starts
// from, and the share an early or late one reaches.
constexpr float kTimedPowerFrom = 0.4f;
constexpr float kMistimedPowerTo = 0.6f;
// Going for the big hit: a lofted stroke struck to carry the rope by this much
// (the rope's ellipse from the ground's own size). Well timed it clears the field
// for six; mistimed (`kMistimedPower`) it comes down a fifth short, in the deep.
constexpr float kClearTheRopeBy = 1.08f;
// Lofted strokes other than the slog go for the rope this often at no need to
// attack, and at full need every time.
constexpr float kClearingAtRest = 0.2f;
// Struck to clear the rope, a stroke goes up at least this steeply.
constexpr float kClearingLoftLow = 26.0f;
constexpr float kClearingLoftHigh = 38.0f;
// A floor of this much loft or more puts a ground stroke in the air.
constexpr float kFloorLoftMatters = 8.0f;
// Where such a stroke is meant to come down, from the striker: short of the ring
// (24-27 away), or over it and short of the deep fielders (54-56).
constexpr float kShortOfTheRingCarry = 12.0f;
constexpr float kOverTheRingCarry = 38.0f;
constexpr float kChipFastest = 19.0f;
// A chip not timed right is skied: it goes up this much steeper and carries
// anywhere from this share of its length to this share, from short of the ring
// into the ring fielders' hands, hanging long enough for one to come in under it.
// (Capped like a timed chip, every one came down short of the ring untouched.)
constexpr float kChipSkied = 10.0f;
constexpr float kChipMistimedShortest = 0.8f;
constexpr float kChipMistimedLongest = 1.9f;
// Over the ring, not timed right: short to the ring fielders, or long to the deep's.
constexpr float kOverTheRingMistimedShortest = 0.8f;
constexpr float kOverTheRingMistimedLongest = 1.6f;
constexpr float kOverTheRingSpread = 10.0f;
// Of the good batsmen, the share who go over the ring rather than short of it.
constexpr float kOverTheRingShare = 0.3f;
constexpr float kGravity = 20.0f;
constexpr float kRadians = 3.14159265f / 180.0f;
// Direction: a novice sprays the stroke this many degrees either way, the best half as much.
constexpr float kSprayAtNoSkill = 18.0f;
// A batsman picks the gap: the best of this many tries, more often the better he is.
constexpr int kGapTries = 8;
constexpr float kGapSeekingAtNoSkill = 0.4f;
// Fielders within this of the striker guard the gaps (the ring and the deep).
constexpr float kFieldSeen = 75.0f;
// Along the ground: a shade of loft over the floor.
constexpr float kGroundLoft = 2.0f;

// Attack: how often an attacking stroke goes in the air, at no need and at full need.
constexpr float kLoftAtRest = 0.05f;
constexpr float kLoftAtFullAttack = 0.35f;
// Setting a total: the batsman opens his shoulders over the innings.
constexpr float kFirstInningsAttackStart = 0.35f;
constexpr float kFirstInningsAttackGain = 0.6f;
// Chasing: the required rate (runs an over) that asks for no risk, and for all-out attack.
constexpr float kCalmRate = 5.0f;
constexpr float kDesperateRate = 14.0f;
// With this many down a wicket may lose the match: keep it on the ground.
constexpr int kTailWickets = 8;
// The striker's own batting (0 to 1, from his squad): the top order (about 0.9) bats
// at the match's strength, the tail (about 0.3) well below it, soon out.
constexpr float kTopOrderBatting = 0.88f;
constexpr float kRoleWeight = 0.8f;
constexpr float kTailAttackFactor = 0.3f;

// Running. The batsmen run at 10 units per second; a fielder sprints at about 7.
constexpr float kRunnerSpeed = 10.0f;
constexpr float kFielderRunSpeed = 7.0f;
// From the take to the release of the return (the pick-up and the wind-up), and
// its flight to the bowler (measured: about 1.2 s and 1.5 to 2 s).
constexpr float kTakeToRelease = 1.2f;
// The return's flight: the batsmen reckon with an ordinary arm (units a second
// across the ground); a fielder with a better one beats their reckoning, and a
// call with too little to spare is run out. The throw comes down short of the
// bowler and rolls the rest, about this much longer than the arm alone.
constexpr float kArmReckonedWith = 30.0f;
constexpr float kReturnRollsOn = 1.1f;
// The batsmen follow the chase in steps of this many seconds, this far ahead; a
// fielder this near the ball takes it.
constexpr float kChaseStep = 0.1f;
constexpr float kLongestChase = 12.0f;
constexpr float kTakeReach = 2.3f;
// A taken ball this near a fielder is in his hand; the returns go to the bowler's end.
constexpr float kInHandReach = 3.0f;
constexpr platform::Vec3 kBowlerEnd{0.0f, 0.0f, -0.2f};
// A rolling ball slows by about this much a second on the outfield (a ball at v stops after v*v/11).
constexpr float kRollingSlowdown = 5.5f;
// The spare time the batsmen want before they set off: a novice wants little
// (and is run out), the best want about half a second.
constexpr float kRunMarginAtNoSkill = 0.1f;
// The batsmen count on the time the fielding side loses at the stumps: the take
// and the break of the wicket, and a stretch of the bat over the line.
constexpr float kStumpsAndStretch = 0.45f;
constexpr float kRunMarginGainWithSkill = 0.35f;
// Each run after the first wants this much more to spare: the batsmen are tiring
// and the ball is on its way back.
constexpr float kMarginPerRunMade = 1.0f;
// A third only for a long chase: the ball has gone this share of the way to the rope.
constexpr float kLongChase = 0.95f;
constexpr int kRunsBeforeTheThird = 2;
// Past half-way they keep going: turning back then is the slower way home.
constexpr float kCommitShare = 0.5f;
// How far out a batsman's judgement of a run may be, in seconds, at no skill, and
// at the best: nobody judges a run to the hundredth.
constexpr float kMisjudgementAtNoSkill = 0.6f;
constexpr float kMisjudgementAtBest = 0.15f;
// Now and then the call is plainly wrong: both set off for a run that is not there
// (this often at no skill, half as often at the best), too bold by this much.
constexpr float kMixUpAtNoSkill = 0.2f;
constexpr float kMixUpAtBest = 0.1f;
constexpr float kMixUpBoldness = 1.5f;

// The tournament: the first group match's batsman and the final's (floor 15).
constexpr float kTournamentSkillAtNoFloor = 0.4f;
constexpr float kTournamentSkillAtFinal = 0.9f;
constexpr float kFinalFloor = 15.0f;
// Quick match: Easy a novice, Medium a batsman about as good as the practised bot
// is with the bat, Hard a good one.
constexpr std::array<float, 3> kDifficultySkill = {0.2f, 0.45f, 0.7f};

}  // namespace game::bat_ai_tuning
