/*
 * Turns the state of the current delivery into feedback for the bowling player. Three behaviours
 * poll the shared ball, score, wicket and boundary objects each frame and change none of them. The
 * word and the pitch map each keep their own in-play flag: it rises when the ball is thrown, when
 * score and wickets are noted, and falls once the ball is reset. What the ball came to is read
 * from the difference and from the judges' flags. The coach only waits for the first throw or a
 * press, then hides its overlay.
 */
#include "presentation/bowling_feedback.h"

#include "bowling/ball_controller.h"
#include "bowling/bat_ai.h"
#include "match/boundary.h"
#include "match/score.h"
#include "match/wicketnoball.h"
#include "platform/time.h"
#include "presentation/first_ball_coach.h"

namespace game {

platform::InstanceSlot<BowlingCoach> BowlingCoach::instance;
bool BowlingCoach::understoodThisRun = false;

namespace {

// Counts as 0 while no wicket keeper object exists, so the before and after comparisons still
// work.
int wicketsDown() {
    return Wicketnoball::instance ? Wicketnoball::instance->countwick : 0;
}

// The pitch map's colours: what a ball came to.
constexpr platform::Color kInPlayColor{1.0f, 1.0f, 1.0f, 1};
constexpr platform::Color kDotColor{0.75f, 0.78f, 0.8f, 1};
constexpr platform::Color kRunsColor{1.0f, 0.85f, 0.25f, 1};
constexpr platform::Color kBoundaryColor{0.3f, 0.6f, 1.0f, 1};
constexpr platform::Color kWicketColor{1.0f, 0.25f, 0.2f, 1};
constexpr platform::Color kWideColor{1.0f, 0.55f, 0.1f, 1};
// Older marks fade towards the pitch's own colour.
constexpr float kFadePerBall = 0.12f;

}  // namespace

// --- the coach ---

bool BowlingCoach::understood() {
    // The flag in memory is tested first, so the file is not consulted again once the coach was
    // understood in this run.
    return understoodThisRun || FirstBallCoach::understoodBefore(kUnderstoodFile);
}

// Safe to call repeatedly: the overlay is hidden each time, but the file is written at most once
// per run because the flag is set first.
void BowlingCoach::Understood() {
    active_ = false;
    show(overlay, false);
    if (understoodThisRun) {
        return;
    }
    understoodThisRun = true;
    FirstBallCoach::rememberUnderstood(kUnderstoodFile);
}

void BowlingCoach::BowlPressed() {
    if (active_) {
        Understood();
    }
}

void BowlingCoach::onCreate() {
    instance = this;
    active_ = !understood();
    show(overlay, active_);
}

void BowlingCoach::onFrame() {
    // The first ball bowled is the coach's last.
    if (active_ && BallController::instance && BallController::instance->isBallThrown) {
        Understood();
    }
}

// --- the word on each ball ---

std::string BallResultWord::wordFor(const Outcome& outcome) {
    // The order decides when several flags are set: a wide that also reached the boundary reads
    // "Wide", and a wicket silences everything else.
    if (outcome.wicket) {
        return "";
    }
    if (outcome.wide) {
        return "Wide";
    }
    if (outcome.six) {
        return "SIX";
    }
    if (outcome.four) {
        return "FOUR";
    }
    if (outcome.runs > 0) {
        return std::to_string(outcome.runs) + (outcome.runs == 1 ? " run" : " runs");
    }
    return outcome.swungAndMissed ? "Beaten!" : "Dot ball";
}

void BallResultWord::onCreate() {
    if (label) {
        label->gameObject().setActive(false);
    }
}

// Empty text hides the label and also stops the timer in onFrame, which runs only while shown_ has
// text.
void BallResultWord::show(const std::string& text) {
    shown_ = text;
    shownFor_ = 0;
    if (label) {
        label->text = text;
        label->gameObject().setActive(!text.empty());
    }
}

void BallResultWord::onFrame() {
    const BallController* ball = BallController::instance.get();
    if (!ball) {
        return;
    }
    if (!shown_.empty()) {
        shownFor_ += static_cast<float>(time().deltaTime());
        if (shownFor_ > kShowSeconds) {
            show("");
        }
    }
    // Start of a delivery: the totals are noted here so that later differences belong to this ball
    // alone. The outcome is first read on the next frame.
    if (ball->isBallThrown && !inPlay_) {
        inPlay_ = true;
        said_ = false;
        runsBefore_ = Aiscore::scorevalue;
        wicketsBefore_ = wicketsDown();
        show("");
        return;
    }
    if (!inPlay_) {
        return;
    }
    Outcome outcome;
    outcome.wicket =
        wicketsDown() > wicketsBefore_ || (Wicketnoball::instance && Wicketnoball::instance->wicket);
    // Despite its name, notwide being true is what counts as a wide here.
    outcome.wide = ball->notwide;
    if (const Aiboundary* judge = Aiboundary::instance.get()) {
        outcome.four = judge->fourr;
        outcome.six = judge->sixx;
    }
    // A call is said as the umpire makes it; the rest once the ball is settled.
    if (!said_ && (outcome.wicket || outcome.wide || outcome.four || outcome.six)) {
        said_ = true;
        show(wordFor(outcome));
    }
    if (ball->reseted && !ball->isBallThrown) {
        inPlay_ = false;
        if (!said_) {
            // Runs are the change in the total: 43 before and 45 now gives "2 runs".
            outcome.runs = Aiscore::scorevalue - runsBefore_;
            const BatAi* batsman = BatAi::instance.get();
            outcome.swungAndMissed = !ball->toed && batsman && batsman->timings != BatAi::kNoSwing;
            show(wordFor(outcome));
        }
    }
}

// --- the pitch map ---

void PitchMap::onCreate() {
    for (platform::GameObject* mark : marks) {
        show(mark, false);
    }
}

std::vector<platform::Vec3> PitchMap::shownPoints() const {
    std::vector<platform::Vec3> points;
    for (const Point& point : points_) {
        points.push_back(point.at);
    }
    return points;
}

// Mark i shows point i, so marks beyond the stored points are hidden. Only x and z are taken from
// the point; the mark keeps its own height.
void PitchMap::paint() {
    for (std::size_t i = 0; i < marks.size(); ++i) {
        platform::GameObject* mark = marks[i];
        if (i >= points_.size()) {
            show(mark, false);
            continue;
        }
        show(mark, true);
        platform::Vec3 at = mark->transform().position();
        at.x = points_[i].at.x;
        at.z = points_[i].at.z;
        mark->transform().setPosition(at);
        if (auto* look = mark->getComponent<platform::MeshRenderer>()) {
            if (look->material) {
                // The newest mark (i = 0) keeps its full colour, and the sixth (i = 5) is blended
                // 0.6 of the way. The blend works on a copy, so repeated paints don't fade a point
                // further.
                const float fade = std::min(0.6f, kFadePerBall * static_cast<float>(i));
                platform::Color color = points_[i].color;
                color.r += (0.55f - color.r) * fade;
                color.g += (0.5f - color.g) * fade;
                color.b += (0.35f - color.b) * fade;
                look->material->color = color;
            }
        }
    }
}

void PitchMap::onFrame() {
    const BallController* ball = BallController::instance.get();
    if (!ball) {
        return;
    }
    if (ball->isBallThrown && !inPlay_) {
        inPlay_ = true;
        runsBefore_ = Aiscore::scorevalue;
        wicketsBefore_ = wicketsDown();
        // Newest goes first, which is what the fade relies on; the resize then drops the oldest
        // from the back.
        points_.insert(points_.begin(), Point{ball->targetPosition, kInPlayColor});
        if (points_.size() > static_cast<std::size_t>(kBalls)) {
            points_.resize(static_cast<std::size_t>(kBalls));
        }
        paint();
        return;
    }
    if (!inPlay_ || points_.empty()) {
        return;
    }
    const bool wicket =
        wicketsDown() > wicketsBefore_ || (Wicketnoball::instance && Wicketnoball::instance->wicket);
    const Aiboundary* judge = Aiboundary::instance.get();
    const bool boundary = judge && (judge->fourr || judge->sixx);
    // Starting from the present colour leaves the mark as it is while nothing has been called.
    platform::Color color = points_.front().color;
    if (wicket) {
        color = kWicketColor;
    } else if (ball->notwide) {
        color = kWideColor;
    } else if (boundary) {
        color = kBoundaryColor;
    }
    if (ball->reseted && !ball->isBallThrown) {
        inPlay_ = false;
        if (!wicket && !ball->notwide && !boundary) {
            // Runs or dot can be told only at the end, since the total may still change while the
            // ball is in play.
            color = Aiscore::scorevalue > runsBefore_ ? kRunsColor : kDotColor;
        }
    }
    // Repaints only when the newest point's colour changes, not on every frame.
    if (color.r != points_.front().color.r || color.g != points_.front().color.g ||
        color.b != points_.front().color.b) {
        points_.front().color = color;
        paint();
    }
}

}  // namespace game
