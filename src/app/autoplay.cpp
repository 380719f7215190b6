#include "app/autoplay.h"

#include "app/innings_simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "batsmen/striker_charge.h"
#include "batting/balai.h"
#include "batting/controller_script.h"
#include "fielding/feildset.h"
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

// Where a practised player means to meet the ball: a little in front of the
// crease line, where the bat swings through the line of the ball; a shade ahead
// of the game's best point, since his swing lands a little after he means it.
constexpr float kSweetSpotZ = 16.0f;
// A ball that has not moved for this long has stopped (physics steps are 0.02 s).
constexpr float kStillFor = 0.05f;
// A flick of the finger: long enough for any stroke, made within one frame.
constexpr float kFlickLength = 140.0f;
// Where on the screen the swipe starts: the middle, clear of every control.
constexpr Vec2 kSwipeStart{640.0f, 380.0f};
// The crease the batsmen run from, as a player sees it.
constexpr Vec3 kStrikersEnd{0.0f, 0.0f, 17.5f};
constexpr Vec3 kPitchMiddle{0.0f, 0.0f, 8.65f};
// How far from the striker's end a ball still running away must be for the bot
// to go for another run.
constexpr float kSecondRunDistance = 35.0f;
constexpr float kThirdRunDistance = 60.0f;
// How long a new player takes over the first-ball coach's two lines.
constexpr float kCoachReadingSeconds = 2.0f;
// The share of balls the bot means to loft, and the least power it lofts with.
constexpr float kLoftShare = 0.22f;
constexpr float kLoftedPowerLow = 0.7f;
// A practised batsman calls the first run this soon after the button shows.
constexpr float kRunCallSeconds = 0.15f;
// How the bot sees the chase: a fielder gets to the ball within his reach plus
// his running, the ball slowing on the grass. A first run is safe while nobody
// can have the ball within the first margin (he needs the start to beat the
// return), another only with more to spare.
constexpr float kTakeReach = 2.3f;
constexpr float kFielderPace = 6.0f;
constexpr float kGrassSlowing = 12.0f;
constexpr float kLookStep = 0.05f;
constexpr float kLongestLook = 4.0f;
constexpr float kFirstRunMargin = 0.18f;
constexpr float kNextRunMargin = 0.8f;
// One spread of a practised batsman's misjudgement of those margins, seconds.
constexpr float kRunMisjudgement = 0.04f;
// The bat slider is set when it reads this close to the bot's setting.
constexpr float kSettingTolerance = 0.02f;

// Shots a player picks without reading the ball, as directions on the screen
// (the drag angle the game reads from them) with how often each is played.
struct Shot {
    float dragAngle;
    float weight;
};
constexpr Shot kShots[] = {
    {0.0f, 2.0f},     // straight back past the bowler
    {40.0f, 3.0f},    // through the off side
    {-40.0f, 3.0f},   // through the on side
    {-90.0f, 1.0f},   // square on the on side
    {-270.0f, 1.0f},  // square on the off side
    // Fine, behind square: rarely, as the keeper stands there.
    {-150.0f, 0.15f},
    {-210.0f, 0.15f},
};

// The strokes a batsman who reads the ball plays, by its length (where he saw it
// pitch) and its line (its x as it comes to him; the off side is -x). Bearings in
// degrees, positive to the off side, and how often each is played.
constexpr float kShortBall = 12.8f;    // pitched shorter: pull and cut
constexpr float kFullBall = 15.6f;     // pitched fuller: drive
constexpr float kWideOfOff = -0.9f;    // wider: cut and cover drive
constexpr float kOnTheStumps = -0.2f;  // straighter: the on side
struct ReadShot {
    float bearing;
    float weight;
};
struct ShotsForBall {
    ReadShot shots[3];
};
constexpr ShotsForBall kShortShots[] = {
    {{{-80.0f, 3.0f}, {95.0f, 2.5f}, {0.0f, 0.3f}}},    // wide of off: cut
    {{{-80.0f, 3.0f}, {90.0f, 1.0f}, {0.0f, 0.3f}}},    // off stump
    {{{-80.0f, 3.0f}, {-110.0f, 1.0f}, {0.0f, 0.3f}}},  // at him: pull and hook
};
constexpr ShotsForBall kGoodLengthShots[] = {
    {{{45.0f, 3.0f}, {80.0f, 1.5f}, {15.0f, 1.0f}}},
    {{{25.0f, 3.0f}, {0.0f, 2.0f}, {-25.0f, 1.0f}}},
    {{{-30.0f, 3.0f}, {-55.0f, 2.0f}, {0.0f, 2.0f}}},
};
constexpr ShotsForBall kFullShots[] = {
    {{{35.0f, 3.0f}, {60.0f, 1.5f}, {10.0f, 2.0f}}},
    {{{0.0f, 3.0f}, {25.0f, 2.5f}, {-25.0f, 2.0f}}},
    {{{-25.0f, 3.0f}, {0.0f, 3.0f}, {-50.0f, 1.5f}}},
};
// Not seen to pitch by the time it reaches him: a yorker or a full toss, met straight.
constexpr ShotsForBall kYorkerShots = {{{0.0f, 4.0f}, {-20.0f, 1.0f}, {20.0f, 1.0f}}};
// A batsman who reads the field hits into the gaps: he turns his stroke up to this
// many degrees to be farthest from the fielders who would stop it (the ring,
// 8 to 35 units out, for a stroke along the ground; the deep for a lofted one).
constexpr float kMostNudge = 20.0f;
constexpr float kNudgeStep = 2.0f;
constexpr float kCloseFielderWithin = 8.0f;
constexpr float kDeepFielderFrom = 35.0f;
// Degrees either side of the chosen line a swipe lands.
constexpr float kSwipeJitter = 12.0f;
constexpr float kPinnedSwipeJitter = 0.0f;
// The speed along the pitch at which the bot's timing spread is as told; a faster
// ball spreads it with the square root of the speed, a slower one narrows it.
constexpr float kReferencePace = 21.0f;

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
    // The ball moves only at the physics steps, which the frames do not always hold:
    // a frame in which it has not moved tells nothing about its speed.
    if (hadLastPosition_ && position == lastPosition_) {
        sinceMoved_ += seconds;
        // Still for longer than a physics step or two: it has stopped.
        if (sinceMoved_ > kStillFor) {
            seen_.velocity = Vec3(0.0f);
        }
        return;
    }
    const float elapsed = seconds + sinceMoved_;
    sinceMoved_ = 0;
    if (hadLastPosition_ && elapsed > 0) {
        const Vec3 velocity = (position - lastPosition_) / elapsed;
        // The ball leaves the hand falling and comes up off the pitch.
        if (bouncedAtZ_ < 0 && seen_.velocity.y < 0 && velocity.y > 0 && velocity.z > 1.0f) {
            bouncedAtZ_ = position.z;
        }
        if (releasePace_ <= 0 && velocity.z > 1.0f) {
            releasePace_ = velocity.z;
        }
        seen_.velocity = velocity;
    }
    seen_.position = position;
    lastPosition_ = position;
    hadLastPosition_ = true;
}

void BattingBot::pin(const PinnedStroke& stroke) {
    pinned_ = true;
    pinnedStroke_ = stroke;
    batSpeedSetting_ = stroke.power;
    wantsLoft_ = stroke.lofted;
}

void BattingBot::newDelivery() {
    swung_ = false;
    sinceRelease_ = 0;
    runsAsked_ = 0;
    runButtonSeenFor_ = 0;
    releasePace_ = 0;
    bouncedAtZ_ = -1;
    const float skill = settings_.skill;
    // A practised eye is off by about 20 ms; an unpractised one by far more.
    std::normal_distribution<float> error(0.0f, 1.0f);
    timingSpread_ = error(random_);
    timingError_ = timingSpread_ * (0.02f + (1.0f - skill) * 0.04f);
    std::uniform_real_distribution<float> moment(0.0f, 1.4f);
    randomMoment_ = moment(random_);
    // How he misjudges the chase on this ball: now and then he runs when he should not.
    runMisjudgement_ = error(random_) * (kRunMisjudgement + (1.0f - skill) * kRunMisjudgement);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A practised batsman reads almost every ball; an unpractised one swings at random.
    choosesByTheBall_ = unit(random_) < skill * 0.9f;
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
    std::uniform_real_distribution<float> jitter(-kSwipeJitter, kSwipeJitter);
    dragAngleDegrees_ += jitter(random_);
    if (pinned_) {
        dragAngleDegrees_ = pinnedStroke_.bearing + kPinnedSwipeJitter;
    }
}

float BattingBot::strokeForTheBall() {
    const int line = seen_.position.x < kWideOfOff ? 0 : seen_.position.x < kOnTheStumps ? 1 : 2;
    const ShotsForBall& shots = bouncedAtZ_ < 0            ? kYorkerShots
                                : bouncedAtZ_ < kShortBall ? kShortShots[line]
                                : bouncedAtZ_ < kFullBall  ? kGoodLengthShots[line]
                                                           : kFullShots[line];
    float total = 0;
    for (const ReadShot& shot : shots.shots) {
        total += shot.weight;
    }
    std::uniform_real_distribution<float> pick(0.0f, total);
    float chosen = pick(random_);
    float bearing = shots.shots[0].bearing;
    for (const ReadShot& shot : shots.shots) {
        if (chosen < shot.weight) {
            bearing = shot.bearing;
            break;
        }
        chosen -= shot.weight;
    }
    std::uniform_real_distribution<float> jitter(-kSwipeJitter, kSwipeJitter);
    // The game reads a bearing as the drag angle of the same number of degrees.
    return intoTheGap(bearing) + jitter(random_);
}

float BattingBot::intoTheGap(float bearing) const {
    // The fielders he can see who would stop the stroke: the ring for one along
    // the ground, the deep for one in the air.
    const platform::GameObject* manager = runtime_.find("FieldManager");
    const auto* roster = manager ? manager->getComponent<game::feildset>() : nullptr;
    if (!roster) {
        return bearing;
    }
    std::vector<float> blocked;
    for (const platform::GameObject* fielder : roster->fielders) {
        const Vec3 at = fielder ? fielder->transform().position() : Vec3(0.0f);
        const float away = glm::length(glm::vec2(at.x - kStrikersEnd.x, at.z - kStrikersEnd.z));
        if (fielder &&
            (wantsLoft_ ? away > kDeepFielderFrom : away > kCloseFielderWithin && away <= kDeepFielderFrom)) {
            blocked.push_back(std::atan2(-(at.x - kStrikersEnd.x), -(at.z - kStrikersEnd.z)) * 57.2957795f);
        }
    }
    // Nudge the stroke to whichever side leaves it farther from every fielder.
    const auto clearance = [&](float line) {
        float nearest = 180.0f;
        for (const float fielder : blocked) {
            float apart = std::fmod(std::abs(line - fielder), 360.0f);
            nearest = std::min(nearest, apart > 180.0f ? 360.0f - apart : apart);
        }
        return nearest;
    };
    float best = bearing;
    for (float nudge = -kMostNudge; nudge <= kMostNudge; nudge += kNudgeStep) {
        if (clearance(bearing + nudge) > clearance(best) + 0.01f) {
            best = bearing + nudge;
        }
    }
    return best;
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

    // A new player reads the first-ball coach, then sends it away: the first ball waits for it.
    if (shown("CoachDismiss")) {
        coachSeenFor_ += seconds;
        if (coachSeenFor_ > kCoachReadingSeconds) {
            tap("CoachDismiss");
            coachSeenFor_ = 0;
        }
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
        wantsLoft_ = unit(random_) < kLoftShare;
        // A batsman who goes over the top goes hard.
        if (wantsLoft_) {
            batSpeedSetting_ = kLoftedPowerLow + (1.0f - kLoftedPowerLow) * (batSpeedSetting_ - 0.35f) / 0.6f;
        }
        if (pinned_) {
            batSpeedSetting_ = pinnedStroke_.power;
            wantsLoft_ = pinnedStroke_.lofted;
        }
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
                // A faster ball leaves less time to judge it.
                const float pace = releasePace_ > 0 ? releasePace_ : kReferencePace;
                const float error = timingError_ * std::sqrt(pace / kReferencePace);
                // Down the pitch to a spinner, he meets it where he stands.
                const float advance =
                    game::StrikerCharge::instance ? game::StrikerCharge::instance->Advance() : 0.0f;
                const float aim = kSweetSpotZ - advance + seen_.velocity.z * error;
                now = seen_.position.z + seen_.velocity.z * seconds * 0.5f >= aim;
            }
            if (now) {
                if (!pinned_ && choosesByTheBall_ && settings_.skill > 0.0f) {
                    dragAngleDegrees_ = strokeForTheBall();
                }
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
            // Nor to a fielder about to gather it: the ring stands close enough to run him out.
            const float fieldedIn = secondsUntilFielded();
            if (runsAsked_ == 0 && next == "Run" && runButtonSeenFor_ > kRunCallSeconds && goingAway > 1.0f &&
                fieldedIn > kFirstRunMargin + runMisjudgement_) {
                tap("RunButton");
                ++runsAsked_;
                ++runPresses_;
                return;
            }
            const float safe = next == "Third run" ? kThirdRunDistance : kSecondRunDistance;
            if (runsAsked_ > 0 && (next == "Second run" || next == "Third run") && distance > safe &&
                goingAway > 1.0f && fieldedIn > kNextRunMargin + runMisjudgement_) {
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

float BattingBot::secondsUntilFielded() const {
    // The fielders as the player sees them on the field, and the ball slowing on the grass.
    const platform::GameObject* manager = runtime_.find("FieldManager");
    const auto* roster = manager ? manager->getComponent<game::feildset>() : nullptr;
    if (!roster) {
        return kLongestLook;
    }
    // The bowler fields a straight drive too.
    std::vector<const platform::GameObject*> fieldingSide;
    for (const platform::GameObject* fielder : roster->fielders) {
        if (fielder) {
            fieldingSide.push_back(fielder);
        }
    }
    if (const platform::GameObject* bowler = runtime_.findWithTag("Bowler")) {
        fieldingSide.push_back(bowler);
    }
    const glm::vec2 at(seen_.position.x, seen_.position.z);
    const glm::vec2 moving(seen_.velocity.x, seen_.velocity.z);
    const float speed = glm::length(moving);
    const glm::vec2 heading = speed > 0 ? moving / speed : glm::vec2(0.0f);
    for (float t = 0; t < kLongestLook; t += kLookStep) {
        const float travelled = std::max(0.0f, speed * t - 0.5f * kGrassSlowing * t * t);
        const float stopsAfter = speed * speed / (2.0f * kGrassSlowing);
        const glm::vec2 ball = at + heading * std::min(travelled, stopsAfter);
        for (const platform::GameObject* fielder : fieldingSide) {
            const Vec3 place = fielder->transform().position();
            if (glm::length(ball - glm::vec2(place.x, place.z)) <= kTakeReach + kFielderPace * t) {
                return t;
            }
        }
    }
    return kLongestLook;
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
    static constexpr bool readsGrade = true;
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
        for (const auto& [grade, count] : innings.grades) {
            total.grades[grade] += count;
        }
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
    static const char* const names[] = {"straight", "cover",    "point",      "third man",
                                        "fine",     "fine leg", "square leg", "midwicket"};
    std::fprintf(out, "sectors (lofted strokes, caught):");
    for (std::size_t i = 0; i < total.loftedTo.size(); ++i) {
        std::fprintf(out, " %s %d/%d", names[i], total.loftedTo[i], total.caughtIn[i]);
    }
    std::fprintf(out, "\n");
}

namespace {

// The balance figures over many innings.
void printAggregate(const std::vector<InningsSummary>& summaries, const SimulationOptions& options,
                    std::FILE* out) {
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
    const double balls = std::max(1, total.balls);
    const double boundaryRuns = 4.0 * total.fours + 6.0 * total.sixes;
    // One row of the balance table: runs an over, balls a wicket, the share of balls by what they made.
    std::fprintf(
        out,
        "table: rpo %.2f | balls/wkt %.1f | dot %.1f%% | 1s %.1f%% | 2s %.1f%% | 3s %.1f%% | 4s %.1f%% | "
        "6s %.1f%% | boundary share %.0f%% | bowled %d caught %d behind %d run out %d lbw %d stumped %d\n",
        overs > 0 ? total.runs / overs : 0.0, total.wickets > 0 ? total.balls / double(total.wickets) : 0.0,
        100.0 * total.byRuns[0] / balls, 100.0 * total.byRuns[1] / balls, 100.0 * total.byRuns[2] / balls,
        100.0 * total.byRuns[3] / balls, 100.0 * total.fours / balls, 100.0 * total.sixes / balls,
        total.runs > 0 ? 100.0 * boundaryRuns / total.runs : 0.0, total.bowled, total.caughtByFielder,
        total.caughtByKeeper, total.runOuts, total.lbws, total.stumpings);
    printSectors(total, out);
    std::fprintf(out, "grades:");
    for (const auto& [grade, count] : total.grades) {
        std::fprintf(out, " %s %d", grade.c_str(), count);
    }
    std::fprintf(out, "\n");
}

}  // namespace

bool parsePinStroke(const std::string& text, BattingBot::PinnedStroke& stroke, std::string& error) {
    const std::string bounds =
        "--pin-stroke wants BEARING,LOFT,POWER: bearing -180 to 180 degrees (0 straight, positive to the off "
        "side), "
        "loft 0 or 1, power 0 to 1";
    float bearing = 0, power = 0;
    int loft = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%f,%d,%f%c", &bearing, &loft, &power, &rest) != 3) {
        error = bounds + "; not '" + text + "'";
        return false;
    }
    // Written this way round so that a NaN is refused too.
    if (!(std::abs(bearing) <= BattingBot::kMostPinnedBearing) || (loft != 0 && loft != 1) ||
        !(power >= 0.0f && power <= 1.0f)) {
        error = bounds + "; '" + text + "' is outside them";
        return false;
    }
    stroke.bearing = bearing;
    stroke.lofted = loft == 1;
    stroke.power = power;
    return true;
}

std::vector<InningsSummary> simulateInnings(const SimulationOptions& options, std::FILE* out) {
    if (options.bowlingPinned) {
        game::balai::pinnedForTheRun = game::balai::PinnedDelivery{options.bowlAtX, options.bowlAtZ,
                                                                   options.bowlAtType, options.bowlAtKmh};
    }
    // Pinned for this run only.
    struct Unpin {
        ~Unpin() { game::balai::pinnedForTheRun.reset(); }
    } unpin;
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
