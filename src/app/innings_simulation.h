#pragma once
// The simulator of either innings, told once: the batting bot's innings in
// "batting" and the bowling bot's in "balling" are this loop and scorer with the
// rows in which they differ. The scorer reads the scoreboard and the umpire's
// calls as they happen, as a scoreboard operator would, and writes the
// ball-by-ball log. `Rows` names the innings' scene, ball, score, boundary judge
// and keeper, and how its log tells a delivery.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "match/match_state.h"
#include "match/scorecard.h"
#include "match/transfervalue.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "platform/harness.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
#include "presentation/bowling_feedback.h"
#include "presentation/first_ball_coach.h"
#include "scenes/registry.h"

namespace app {

template <class Rows>
class InningsScorer {
  public:
    InningsScorer(platform::Runtime& runtime, std::FILE* out, bool print, bool commentary = false)
        : runtime_(runtime), out_(out), print_(print), commentary_(commentary) {}

    void watch(InningsSummary& summary) {
        auto* ball = Rows::Ball::instance.get();
        if (!ball) {
            return;
        }
        if (ball->isBallThrown && !inDelivery_) {
            inDelivery_ = true;
            cardNumber_ = game::Scorecard::currentNumber();
            runsBefore_ = runs();
            wicketsBefore_ = wickets();
            wide_ = connected_ = bowled_ = four_ = six_ = false;
            sector_ = -1;
            lofted_ = false;
            grade_.clear();
            ballsBefore_ = ball->fstdigit * 6 + ball->teover;
            releasedAt_ = runtime_.time().frameTime();
            if constexpr (Rows::tellsStrokes) {
                angle_ = ball->angles;
                stroke_ = Rows::stroke();
            }
        }
        if (!inDelivery_) {
            return;
        }
        wide_ = wide_ || ball->notwide;
        connected_ = connected_ || ball->toed;
        if (sector_ < 0 && ball->some) {
            // Where the stroke sends the ball: against the stored bat direction.
            const platform::Vec3 travel = -ball->direction;
            sector_ = strokeSector(travel.x, travel.z);
            lofted_ = travel.y > kLoftedRise;
        }
        if constexpr (Rows::readsGrade) {
            // The grade the player is shown on the screen, as it first appears.
            if (grade_.empty()) {
                const platform::GameObject* shown = runtime_.find("StrokeGrade");
                const auto* label = shown ? shown->template getComponent<platform::Label>() : nullptr;
                if (label && !label->text.empty()) {
                    grade_ = label->text;
                }
            }
        }
        bowled_ = bowled_ || ball->stupo;
        if (auto* judge = Rows::Judge::instance.get()) {
            four_ = four_ || judge->fourr;
            six_ = six_ || judge->sixx;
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
    // The game's own record of the innings, which outlives the scene: the tenth
    // wicket ends the innings before any reset, and the card has it all the same.
    const game::InningsCard* card() const { return game::Scorecard::card(cardNumber_); }
    int runs() const { return card() ? card()->runs : Rows::score(); }
    int wickets() const { return card() ? card()->wickets : 0; }
    game::Dismissal lastDismissal() const {
        const game::InningsCard* innings = card();
        if (!innings || innings->fall.empty()) {
            return game::Dismissal::None;
        }
        return innings->batters[static_cast<std::size_t>(innings->fall.back().batter)].how;
    }

    void finish(InningsSummary& summary) {
        inDelivery_ = false;
        const int runs = this->runs() - runsBefore_;
        const int fallen = wickets() - wicketsBefore_;
        ++summary.deliveries;
        if (!wide_) {
            ++summary.balls;
        }
        summary.runs = this->runs();
        summary.wickets = wickets();
        summary.connected += connected_ ? 1 : 0;
        if (!grade_.empty()) {
            ++summary.grades[grade_];
        }
        if (sector_ >= 0 && lofted_) {
            ++summary.loftedTo[static_cast<std::size_t>(sector_)];
        }
        if (!wide_ && !four_ && !six_ && runs >= 0 && runs <= 3) {
            ++summary.byRuns[static_cast<std::size_t>(runs)];
        }
        std::string what;
        if (fallen > 0 && sector_ >= 0 &&
            (lastDismissal() == game::Dismissal::Caught ||
             lastDismissal() == game::Dismissal::CaughtBehind)) {
            ++summary.caughtIn[static_cast<std::size_t>(sector_)];
        }
        if (fallen > 0) {
            switch (lastDismissal()) {
                case game::Dismissal::Bowled:
                    what = "bowled";
                    ++summary.bowled;
                    break;
                case game::Dismissal::CaughtBehind:
                    what = "caught by keeper";
                    ++summary.caughtByKeeper;
                    break;
                case game::Dismissal::RunOut:
                    // The runs made before it count; the one in progress does not.
                    what = runs > 0 ? "run out, " + std::to_string(runs) + (runs == 1 ? " run" : " runs")
                                    : std::string("run out");
                    ++summary.runOuts;
                    break;
                case game::Dismissal::Lbw:
                    what = "lbw";
                    ++summary.lbws;
                    break;
                case game::Dismissal::Stumped:
                    what = "stumped";
                    ++summary.stumpings;
                    break;
                case game::Dismissal::Caught:
                case game::Dismissal::None:
                    what = "caught by fielder";
                    ++summary.caughtByFielder;
                    break;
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
            what = Rows::tellsStrokes && !connected_ ? "dot, " + stroke_ + ", missed" : "dot";
        }
        if (print_) {
            const int over = ballsBefore_ / 6;
            const int inOver = ballsBefore_ % 6 + 1;
            if (Rows::readsGrade && !grade_.empty()) {
                std::fprintf(out_, "%d.%d %s: %s, %d/%d\n", over, inOver, grade_.c_str(), what.c_str(),
                             summary.runs, summary.wickets);
            } else if (Rows::tellsStrokes && connected_) {
                std::fprintf(out_, "%d.%d %s at %.0f: %s, %d/%d\n", over, inOver, stroke_.c_str(), angle_,
                             what.c_str(), summary.runs, summary.wickets);
            } else {
                std::fprintf(out_, "%d.%d %s, %d/%d\n", over, inOver, what.c_str(), summary.runs,
                             summary.wickets);
            }
            if (commentary_) {
                tellCommentary(out_, cardNumber_);
            }
        }
    }

    platform::Runtime& runtime_;
    std::FILE* out_;
    bool print_;
    bool commentary_;
    bool inDelivery_ = false;
    int runsBefore_ = 0, wicketsBefore_ = 0, ballsBefore_ = 0;
    int cardNumber_ = -1;
    double releasedAt_ = 0;
    float angle_ = 0;
    std::string stroke_ = "stroke";
    std::string grade_;
    bool wide_ = false, connected_ = false, bowled_ = false, four_ = false, six_ = false;
    // A stroke rising more steeply than about 8 degrees is lofted.
    static constexpr float kLoftedRise = 0.14f;
    int sector_ = -1;
    bool lofted_ = false;
};

// Plays `options.innings` innings of the scene `Rows::scene` with `Bot`, each a
// fresh first innings with the player on the side `Rows::toss` gives him.
// `beforeScene` runs before the scene loads (a tournament's settings object);
// `printAggregate` writes the balance line after more than one innings.
template <class Rows, class Bot, class Options>
std::vector<InningsSummary> simulateWith(
    const Options& options, std::FILE* out, const std::function<void(platform::Harness&)>& beforeScene,
    const std::function<void(const std::vector<InningsSummary>&)>& printAggregate) {
    std::vector<InningsSummary> summaries;
    for (int innings = 0; innings < options.innings; ++innings) {
        const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(innings) * 7919u;
        platform::Harness harness(seed);
        platform::Runtime& runtime = harness.runtime();
        scenes::registerAll(runtime);
        // A fresh match: the player won the toss and bats or bowls first.
        game::resetMatchState();
        game::Tosss::which = Rows::toss;
        game::Transfervalue::overss = options.overs;
        // A new player's: the first-ball coaches show, whichever innings ran before.
        game::FirstBallCoach::understoodThisRun = false;
        game::BowlingCoach::understoodThisRun = false;
        if (beforeScene) {
            beforeScene(harness);
        }
        Bot bot(runtime, BotSettings{options.skill, seed ^ 0x5bd1e995u});
        if constexpr (requires { options.pinnedPlan; }) {
            if (options.pinned) {
                bot.pin(options.pinnedPlan);
            }
        }
        InningsScorer<Rows> scorer(runtime, out, options.printBalls, options.commentary);
        InningsSummary summary;
        runtime.loadScene(Rows::scene);
        harness.step();
        // Every delivery takes well under a minute; an innings that runs past this is stuck.
        const double limit =
            options.timeLimitSeconds > 0 ? options.timeLimitSeconds : 60.0 * (options.overs * 6 + 10);
        while (runtime.activeSceneName() == Rows::scene && runtime.time().frameTime() < limit) {
            bot.act();
            harness.step();
            scorer.watch(summary);
            if (options.afterFrame) {
                options.afterFrame(runtime);
            }
        }
        summary.timedOut = runtime.activeSceneName() == Rows::scene;
        if (summary.timedOut) {
            summary.stuckDelivery = scorer.current();
            std::fprintf(stderr,
                         "cricket: innings %d (seed %u) stopped at its time limit of %.0f s of game time; "
                         "unsettled delivery: %s\n",
                         innings + 1, seed, limit, summary.stuckDelivery.c_str());
        }
        scorer.flush(summary);
        if constexpr (Rows::countsHeldBallResets) {
            if (const auto* ball = Rows::Ball::instance.get()) {
                summary.heldBallResets = static_cast<int>(ball->heldBallResetsOffered);
            }
        }
        summary.gameSeconds = runtime.time().frameTime();
        summary.manualResets = bot.manualResets();
        if constexpr (requires { bot.offPlanSwipes(); }) {
            summary.offPlanSwipes = bot.offPlanSwipes();
        }
        summary.endedIn = runtime.activeSceneName();
        if (options.printBalls) {
            std::fprintf(
                out, "innings %d: %d/%d from %d balls (%d deliveries), %d fours, %d sixes, %d extras; %s\n",
                innings + 1, summary.runs, summary.wickets, summary.balls, summary.deliveries, summary.fours,
                summary.sixes, summary.extras, summary.endedIn.c_str());
            if (summary.heldBallResets > 0) {
                std::fprintf(
                    out, "innings %d: %d deliveries settled only by the reset offered with the ball held\n",
                    innings + 1, summary.heldBallResets);
            }
        }
        summaries.push_back(summary);
    }
    if (options.innings > 1 && printAggregate) {
        printAggregate(summaries);
    }
    return summaries;
}

}  // namespace app
