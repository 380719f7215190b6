#pragma once
// How well the player's stroke met the ball. The swipe says where the batsman
// means to hit it and the slider how hard; the moment the bat meets the ball,
// the ball's pace, its spin and its line and length decide how well: where it
// really goes, how high and with how much of the stroke's power.
#include "platform/math.h"
#include "platform/random.h"

namespace game {

enum class StrokeGrade { Perfect, Good, Early, Late, Edged };

// What the bat and the ball bring to one stroke.
struct StrokeAttempt {
    // Where the swipe sends the ball: degrees from straight back past the bowler,
    // positive to the off side (-x), 180 straight behind.
    float bearing = 0;
    bool lofted = false;
    float power = 0.5f;  // the bat slider, 0..1
    // Seconds the bat came before the ball reached its best point (negative: late).
    float timingError = 0;
    float ballSpeed = 21.0f;  // the delivery's in-game speed
    int ballType = 0;
    float pitchedZ = 14.5f;  // where the ball pitched along the pitch
    float lineX = -0.5f;     // the ball's x as it reaches the bat
};

struct StrokeResult {
    StrokeGrade grade = StrokeGrade::Perfect;
    float bearing = 0;     // where the ball goes, as `StrokeAttempt::bearing`
    float elevation = -1;  // degrees above the ground
    float power = 1;       // the share of the stroke's full speed the ball leaves with
    bool edged = false;
    // How far the timing was from the best, in "good" windows (0 perfect, 1 the edge of good).
    float miss = 0;
};

// The z at which a stroke is best timed: a little in front of the crease line,
// where the bat comes down through the line of the ball.
inline constexpr float kBestContactZ = 16.2f;

// How much this ball's line and length punish a stroke to `bearing`: 0 the stroke
// the ball asks for, 1 the worst.
float StrokeRisk(float bearing, float pitchedZ, float lineX);
// How much a length punishes going over the top.
float LoftedRisk(float pitchedZ);
// The risk of this stroke to this ball: its line and length, and its loft.
float RiskOf(const StrokeAttempt& attempt);

// Seconds either side of the best moment that still count as a good stroke, for
// this ball and this stroke.
float GoodWindow(const StrokeAttempt& attempt);

// The stroke as it comes off the bat; draws from `random` (edges, scatter).
StrokeResult JudgeStroke(const StrokeAttempt& attempt, platform::Random& random);

// The word the player is shown: "Perfect", "Good", "Early", "Late", "Edged".
const char* StrokeGradeWord(StrokeGrade grade);

// The ball's direction of travel off the bat for a bearing and an elevation.
platform::Vec3 StrokeTravel(float bearing, float elevation);

}  // namespace game
