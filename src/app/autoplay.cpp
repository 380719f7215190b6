#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "batting/controller_script.h"
#include "fielding/keepe.h"
#include "match/boundary.h"
#include "match/match_state.h"
#include "match/score.h"
#include "match/transfervalue.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/widgets.h"
#include "scenes/registry.h"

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

BattingBot::BattingBot(platform::Runtime& runtime, BotSettings settings)
    : runtime_(runtime), settings_(settings), random_(settings.seed) {
    settings_.skill = std::clamp(settings_.skill, 0.0f, 1.0f);
}

bool BattingBot::shown(const char* name) const {
    const platform::GameObject* object = runtime_.find(name);
    return object != nullptr;
}

void BattingBot::tap(const char* name) {
    platform::GameObject* object = runtime_.find(name);
    if (!object) {
        return;
    }
    auto* widget = object->getComponent<platform::Widget>();
    if (!widget) {
        return;
    }
    const Vec2 point = widget->screenRect().center();
    runtime_.input().queuePointer({platform::PointerPhase::Down, point, 0});
    runtime_.input().queuePointer({platform::PointerPhase::Up, point, 0});
}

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
        // Run when the ball is far enough that a run is safe, and again if it stays far.
        if (shown("RunButton")) {
            runButtonSeenFor_ += seconds;
            const float distance = glm::length(seen_.position - kStrikersEnd);
            if (runsAsked_ == 0 && runButtonSeenFor_ > 0.3f) {
                tap("RunButton");
                ++runsAsked_;
                ++runPresses_;
                return;
            }
            if (runsAsked_ == 1 && runButtonSeenFor_ > 2.5f && distance > 35.0f) {
                tap("RunButton");
                ++runsAsked_;
                ++runPresses_;
                return;
            }
        }
        return;
    }

    // Set the HUD for the next delivery, one control per frame.
    if (platform::GameObject* slider = runtime_.find("BatSpeedSlider")) {
        auto* widget = slider->getComponent<platform::Slider>();
        if (widget && std::abs(widget->fraction() - batSpeedSetting_) > 0.02f) {
            const platform::Rect rect = widget->screenRect();
            const Vec2 point(rect.x + rect.width * batSpeedSetting_, rect.y + rect.height * 0.5f);
            runtime_.input().queuePointer({platform::PointerPhase::Down, point, 0});
            runtime_.input().queuePointer({platform::PointerPhase::Up, point, 0});
            return;
        }
    }
    if (platform::GameObject* picture = runtime_.find("LoftPicture")) {
        auto* image = picture->getComponent<platform::Image>();
        const bool lofted = image && image->picture == "loft-air";
        if (image && lofted != wantsLoft_) {
            tap("LoftButton");
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// The simulator

namespace {

// Reads the scoreboard and the umpire's calls as they happen.
class Scorer {
public:
    Scorer(platform::Runtime& runtime, std::FILE* out, bool print) : runtime_(runtime), out_(out), print_(print) {}

    void watch(InningsSummary& summary) {
        auto* ball = game::ControllerScript::instance.get();
        if (!ball) {
            return;
        }
        if (ball->isBallThrown && !inDelivery_) {
            inDelivery_ = true;
            runsBefore_ = game::score::scorevalue;
            wicketsBefore_ = wickets();
            wide_ = connected_ = bowled_ = four_ = six_ = wicketSeen_ = false;
            ballsBefore_ = ball->fstdigit * 6 + ball->teover;
            releasedAt_ = runtime_.time().frameTime();
        }
        if (!inDelivery_) {
            return;
        }
        wide_ = wide_ || ball->notwide;
        connected_ = connected_ || ball->toed;
        bowled_ = bowled_ || ball->stupo;
        if (auto* judge = game::boundary::instance.get()) {
            four_ = four_ || judge->fourr;
            six_ = six_ || judge->sixx;
        }
        if (wickets() > wicketsBefore_ && !wicketSeen_) {
            // Who holds the ball when the wicket falls: the keeper, or a fielder.
            wicketSeen_ = true;
            keeperHeldIt_ = game::keepe::instance && game::keepe::instance->reah;
        }
        if (ball->reseted && !ball->isBallThrown) {
            finish(summary);
        }
    }

    // The delivery being played, for the report of one that never settles.
    std::string current() const {
        if (!inDelivery_) {
            return "none in play";
        }
        char text[96];
        std::snprintf(text, sizeof text, "%d.%d, released at %.1f s", ballsBefore_ / 6, ballsBefore_ % 6 + 1,
                      releasedAt_);
        return text;
    }

    // The innings ended in the middle of a delivery (tenth wicket, the chase won).
    void flush(InningsSummary& summary) {
        if (inDelivery_) {
            finish(summary);
        }
    }

private:
    int wickets() const { return game::Wicketnoball::instance ? game::Wicketnoball::instance->countwick : lastWickets_; }

    void finish(InningsSummary& summary) {
        inDelivery_ = false;
        const int runs = game::score::scorevalue - runsBefore_;
        const int fallen = wickets() - wicketsBefore_;
        lastWickets_ = wickets();
        ++summary.deliveries;
        if (!wide_) {
            ++summary.balls;
        }
        summary.runs = game::score::scorevalue;
        summary.wickets = wickets();
        summary.connected += connected_ ? 1 : 0;
        std::string what;
        if (fallen > 0) {
            if (bowled_) {
                what = "bowled";
                ++summary.bowled;
            } else if (!connected_) {
                what = "out";
            } else if (keeperHeldIt_) {
                what = "caught by keeper";
                ++summary.caughtByKeeper;
            } else {
                what = "caught by fielder";
                ++summary.caughtByFielder;
            }
        } else if (wide_) {
            what = "wide";
            summary.extras += runs;
        } else if (six_) {
            what = "six";
            ++summary.sixes;
        } else if (four_) {
            what = "four";
            ++summary.fours;
        } else if (runs > 0) {
            what = std::to_string(runs) + (runs == 1 ? " run" : " runs");
        } else {
            what = "dot";
        }
        if (print_) {
            const int over = ballsBefore_ / 6;
            const int inOver = ballsBefore_ % 6 + 1;
            std::fprintf(out_, "%d.%d %s, %d/%d\n", over, inOver, what.c_str(), summary.runs, summary.wickets);
        }
    }

    platform::Runtime& runtime_;
    std::FILE* out_;
    bool print_;
    bool inDelivery_ = false;
    int runsBefore_ = 0, wicketsBefore_ = 0, ballsBefore_ = 0, lastWickets_ = 0;
    double releasedAt_ = 0;
    bool wide_ = false, connected_ = false, bowled_ = false, four_ = false, six_ = false;
    bool wicketSeen_ = false;
    bool keeperHeldIt_ = false;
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
        total.heldBallResets += innings.heldBallResets;
    }
    return total;
}

namespace {

// The balance figures over many innings.
void printAggregate(const std::vector<InningsSummary>& summaries, const SimulationOptions& options, std::FILE* out) {
    const InningsSummary total = totalOf(summaries);
    const double count = static_cast<double>(summaries.size());
    const double overs = total.balls / 6.0;
    const double deliveries = std::max(1, total.deliveries);
    std::fprintf(out,
                 "balance: %zu innings of %d overs at skill %.2f: connected %.0f%% of deliveries, %.2f runs and "
                 "%.2f wickets an over (a wicket every %.1f overs), dismissals %d bowled / %d caught in the field / "
                 "%d caught behind, %.2f fours and %.2f sixes an innings, %.1f%% of deliveries settled by the "
                 "reset button (%d offered with the ball held)\n",
                 summaries.size(), options.overs, options.skill, 100.0 * total.connected / deliveries,
                 overs > 0 ? total.runs / overs : 0.0, overs > 0 ? total.wickets / overs : 0.0,
                 total.wickets > 0 ? overs / total.wickets : 0.0, total.bowled, total.caughtByFielder,
                 total.caughtByKeeper, total.fours / count, total.sixes / count,
                 100.0 * total.manualResets / deliveries, total.heldBallResets);
}

}  // namespace

std::vector<InningsSummary> simulateInnings(const SimulationOptions& options, std::FILE* out) {
    std::vector<InningsSummary> summaries;
    for (int innings = 0; innings < options.innings; ++innings) {
        const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(innings) * 7919u;
        platform::Harness harness(seed);
        platform::Runtime& runtime = harness.runtime();
        scenes::registerAll(runtime);
        // A fresh match: the player won the toss and bats first.
        game::resetMatchState();
        game::Tosss::which = 1;
        game::Transfervalue::overss = options.overs;
        BattingBot bot(runtime, BotSettings{options.skill, seed ^ 0x5bd1e995u});
        Scorer scorer(runtime, out, options.printBalls);
        InningsSummary summary;
        runtime.loadScene("batting");
        harness.step();
        // Every delivery takes well under a minute; an innings that runs past this is stuck.
        const double limit =
            options.timeLimitSeconds > 0 ? options.timeLimitSeconds : 60.0 * (options.overs * 6 + 10);
        while (runtime.activeSceneName() == "batting" && runtime.time().frameTime() < limit) {
            bot.act();
            harness.step();
            scorer.watch(summary);
            if (options.afterFrame) {
                options.afterFrame(runtime);
            }
        }
        summary.timedOut = runtime.activeSceneName() == "batting";
        if (summary.timedOut) {
            summary.stuckDelivery = scorer.current();
            std::fprintf(stderr,
                         "cricket: innings %d (seed %u) stopped at its time limit of %.0f s of game time; "
                         "unsettled delivery: %s\n",
                         innings + 1, seed, limit, summary.stuckDelivery.c_str());
        }
        scorer.flush(summary);
        if (const auto* ball = game::ControllerScript::instance.get()) {
            summary.heldBallResets = static_cast<int>(ball->heldBallResetsOffered);
        }
        summary.gameSeconds = runtime.time().frameTime();
        summary.manualResets = bot.manualResets();
        summary.endedIn = runtime.activeSceneName();
        if (options.printBalls) {
            std::fprintf(out, "innings %d: %d/%d from %d balls (%d deliveries), %d fours, %d sixes, %d extras; %s\n",
                         innings + 1, summary.runs, summary.wickets, summary.balls, summary.deliveries, summary.fours,
                         summary.sixes, summary.extras, summary.endedIn.c_str());
            if (summary.heldBallResets > 0) {
                std::fprintf(out, "innings %d: %d deliveries settled only by the reset offered with the ball held\n",
                             innings + 1, summary.heldBallResets);
            }
        }
        summaries.push_back(summary);
    }
    if (options.innings > 1) {
        printAggregate(summaries, options, out);
    }
    return summaries;
}

}  // namespace app
