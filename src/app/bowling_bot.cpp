#include "app/bowling_bot.h"

#include "app/innings_simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bowling/ball_controller.h"
#include "bowling/bat_ai.h"
#include "bowling/marker_dragger_script.h"
#include "fielding/keeper.h"
#include "match/boundary.h"
#include "match/score.h"
#include "menus/forwarder.h"
#include "platform/widgets.h"

namespace app {

using platform::Vec2;
using platform::Vec3;

namespace {

// What a player knows of the controls: a drag moves the marker this many units per
// screen unit across and along the pitch, and the marker stays within these bounds;
// the speed slider reads from the slowest to the fastest ball shown.
constexpr Vec2 kDragScale{game::MarkerDraggerScript::kScaleDownDragBy,
                          game::MarkerDraggerScript::kScaleDownLengthDragBy};
constexpr float kMarkerBoundX = 1.0f;
constexpr float kMarkerMinZ = 12.0f;
constexpr float kMarkerMaxZ = 18.5f;
constexpr float kSlowestKmph = 95.0f;
constexpr float kFastestKmph = 150.0f;
// Close enough to the planned spot.
constexpr float kAimTolerance = 0.08f;
// The reset button also shows for the two seconds the bowler holds the returned
// ball; a player presses it only once it has stayed up well past that.
constexpr float kResetPatience = 3.5f;
// A player takes a moment between deliveries.
constexpr float kMinimumPause = 0.3f;
constexpr float kMaximumPause = 1.2f;

const char* const kTypePictures[] = {"ball-straight", "ball-spin-right", "ball-spin-left"};

// A practised bowler's deliveries: line across the pitch (x, the off side is -x),
// length along it (z), with how often each is bowled.
struct Delivery {
    float minimumX, maximumX, minimumZ, maximumZ;
    float weight;
};
constexpr Delivery kDeliveries[] = {
    {-0.65f, -0.35f, 13.5f, 15.5f, 5.0f},  // good length outside off stump, leaving the stumps alone
    {-0.30f, 0.00f, 13.8f, 15.5f, 1.5f},   // at the stumps
    {-0.90f, -0.60f, 13.0f, 15.0f, 1.5f},  // wider outside off
    {-0.45f, -0.05f, 16.8f, 17.8f, 1.0f},  // a yorker
    {-0.50f, -0.10f, 12.0f, 12.6f, 0.5f},  // short
    // Even a practised bowler strays onto the pads and down the leg side now and
    // then: the wides of real limited-overs cricket, about one every two or three overs.
    {0.45f, 1.00f, 13.0f, 15.5f, 1.0f},
};

}  // namespace

BowlingBot::BowlingBot(platform::Runtime& runtime, BotSettings settings) : ScreenBot(runtime, settings) {}

int BowlingBot::typeShown() const {
    const platform::GameObject* picture = runtime_.find("BallTypePicture");
    const auto* image = picture ? picture->getComponent<platform::Image>() : nullptr;
    for (int type = 0; type < 3; ++type) {
        if (image && image->picture == kTypePictures[type]) {
            return type;
        }
    }
    return 0;
}

// Ready to bowl: the bowler stands at the top of his run-up with the ball in his hand.
bool BowlingBot::ready() const {
    const platform::GameObject* bowler = runtime_.find("Bowler");
    return bowler && shown("BallInHand") && shown("BowlButton") && !shown("ResetButton") &&
           bowler->transform().position().z < -8.0f;
}

BowlingBot::Plan BowlingBot::choose() {
    if (pinned_) {
        return pinnedPlan_;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Plan plan;
    if (unit(random_) < settings_.skill) {
        float total = 0;
        for (const Delivery& delivery : kDeliveries) {
            total += delivery.weight;
        }
        float pick = unit(random_) * total;
        const Delivery* chosen = &kDeliveries[0];
        for (const Delivery& delivery : kDeliveries) {
            if (pick < delivery.weight) {
                chosen = &delivery;
                break;
            }
            pick -= delivery.weight;
        }
        plan.x = chosen->minimumX + unit(random_) * (chosen->maximumX - chosen->minimumX);
        plan.z = chosen->minimumZ + unit(random_) * (chosen->maximumZ - chosen->minimumZ);
        plan.speed = 0.35f + 0.65f * unit(random_);
        const float type = unit(random_);
        plan.type = type < 0.5f ? 0 : type < 0.75f ? 1 : 2;
    } else {
        // Anywhere the marker goes, at any speed and type.
        plan.x = -kMarkerBoundX + 2 * kMarkerBoundX * unit(random_);
        plan.z = kMarkerMinZ + (kMarkerMaxZ - kMarkerMinZ) * unit(random_);
        plan.speed = unit(random_);
        plan.type = std::min(2, static_cast<int>(unit(random_) * 3));
    }
    return plan;
}

void BowlingBot::pressResetWhenDue(float frame) {
    if (!shown("ResetButton")) {
        resetShownFor_ = 0;
        return;
    }
    resetShownFor_ += frame;
    if (resetShownFor_ > kResetPatience) {
        tap("ResetButton");
        ++manualResets_;
        resetShownFor_ = 0;
    }
}

void BowlingBot::act() {
    const float frame = static_cast<float>(runtime_.time().deltaTime());
    switch (phase_) {
        case Phase::waiting:
            // A delivery bowled by someone else (a test's press, the monkey's) may be
            // one that nothing settles: its reset button is pressed here too.
            pressResetWhenDue(frame);
            if (!ready()) {
                readyFor_ = 0;
                return;
            }
            if (readyFor_ == 0) {
                std::uniform_real_distribution<float> pause(kMinimumPause, kMaximumPause);
                pause_ = pause(random_);
            }
            readyFor_ += frame;
            if (readyFor_ < pause_) {
                return;
            }
            plan_ = choose();
            dragTries_ = 0;
            typeTaps_ = 0;
            speedSet_ = false;
            phase_ = Phase::choosing;
            return;
        case Phase::choosing: {
            // One control a frame, as a finger would: the type, the speed, then the marker.
            if (typeShown() != plan_.type && typeTaps_ < 3) {
                ++typeTaps_;
                tap("BallTypeButton");
                return;
            }
            if (!speedSet_) {
                speedSet_ = true;
                if (const platform::Slider* speed = slider("BallSpeedSlider")) {
                    tapSlider(*speed, plan_.speed);
                }
                return;
            }
            const platform::GameObject* marker = runtime_.find("Marker");
            const platform::GameObject* surfaceObject = runtime_.find("MarkerSurface");
            const auto* surface =
                surfaceObject ? surfaceObject->getComponent<platform::DragSurface>() : nullptr;
            if (!marker || !surface) {
                return;
            }
            const Vec3 at = marker->transform().position();
            const Vec2 miss(plan_.x - at.x, plan_.z - at.z);
            if (glm::length(miss) > kAimTolerance && dragTries_ < 4) {
                ++dragTries_;
                // Screen right moves the marker to +x, screen up along +z.
                const Vec2 from = surface->screenRect().center();
                const Vec2 to = from + miss / kDragScale;
                runtime_.input().queuePointer({platform::PointerPhase::Down, from, 0});
                runtime_.input().queuePointer({platform::PointerPhase::Move, (from + to) * 0.5f, 0});
                runtime_.input().queuePointer({platform::PointerPhase::Move, to, 0});
                runtime_.input().queuePointer({platform::PointerPhase::Up, to, 0});
                return;
            }
            tap("BowlButton");
            ++bowled_;
            inPlayFor_ = 0;
            resetShownFor_ = 0;
            phase_ = Phase::inPlay;
            return;
        }
        case Phase::bowling:
        case Phase::inPlay:
            inPlayFor_ += frame;
            pressResetWhenDue(frame);
            // Back at his mark with the ball once the delivery is over.
            if (inPlayFor_ > 1.0f && ready()) {
                readyFor_ = 0;
                phase_ = Phase::waiting;
            }
            return;
    }
}

BowlAtBounds bowlAtBounds() {
    return BowlAtBounds{-kMarkerBoundX, kMarkerBoundX, kMarkerMinZ, kMarkerMaxZ, kSlowestKmph, kFastestKmph};
}

bool parseBowlAt(const std::string& text, BowlingBot::Plan& plan, std::string& error) {
    const BowlAtBounds bounds = bowlAtBounds();
    char bounds_text[160];
    std::snprintf(bounds_text, sizeof bounds_text,
                  "--bowl-at wants X,Z,TYPE,SPEED: x %g to %g, z %g to %g, type 0 (straight), 1 or 2 (spin), "
                  "speed %g to %g km/h",
                  bounds.minimumX, bounds.maximumX, bounds.minimumZ, bounds.maximumZ, bounds.minimumKmph,
                  bounds.maximumKmph);
    float x = 0, z = 0, kmph = 0;
    int type = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%f,%f,%d,%f%c", &x, &z, &type, &kmph, &rest) != 4) {
        error = std::string(bounds_text) + "; not '" + text + "'";
        return false;
    }
    // Written this way round so that a NaN is refused too.
    if (!(x >= bounds.minimumX && x <= bounds.maximumX) || !(z >= bounds.minimumZ && z <= bounds.maximumZ) ||
        type < 0 || type > 2 || !(kmph >= bounds.minimumKmph && kmph <= bounds.maximumKmph)) {
        error = std::string(bounds_text) + "; '" + text + "' is outside them";
        return false;
    }
    plan.x = x;
    plan.z = z;
    plan.type = type;
    plan.speed = (kmph - bounds.minimumKmph) / (bounds.maximumKmph - bounds.minimumKmph);
    return true;
}

// ---------------------------------------------------------------------------
// The simulator

namespace {

// The rows of the bowling innings in the simulator's table of differences.
struct BallingInningsRows {
    static constexpr const char* scene = "balling";
    static constexpr int toss = 2;
    using Ball = game::BallController;
    using Judge = game::Aiboundary;
    using Keeper = game::keeper;
    static int score() { return game::Aiscore::scorevalue; }
    static constexpr bool callsUnplayedWicketOut = false;
    // The log tells the computer's stroke angle, or that he missed.
    static constexpr bool tellsStrokes = true;
    // The stroke the computer chose, and its loft.
    static std::string stroke() {
        const game::BatAi* batsman = game::BatAi::instance.get();
        if (!batsman) {
            return "stroke";
        }
        char text[48];
        std::snprintf(text, sizeof text, "%s (loft %.0f)",
                      std::string(game::strokeName(batsman->last.stroke)).c_str(), batsman->last.elevation);
        return text;
    }
    static constexpr bool countsHeldBallResets = false;
    static constexpr bool readsGrade = false;
};

void printBallingAggregate(const std::vector<InningsSummary>& summaries,
                           const BallingSimulationOptions& options, std::FILE* out) {
    const InningsSummary total = totalOf(summaries);
    const double count = static_cast<double>(summaries.size());
    const double overs = total.balls / 6.0;
    const double deliveries = std::max(1, total.deliveries);
    const double balls = std::max(1, total.balls);
    std::fprintf(
        out,
        "balance: %zu innings of %d overs, bowler skill %.2f, loft floor %.0f: the computer connected "
        "with %.0f%% of deliveries, %.2f runs and %.2f wickets an over (a wicket every %.1f overs), "
        "dismissals %d bowled / %d caught in the field / %d caught behind / %d run out / %d lbw / %d "
        "stumped, %.2f fours and %.2f sixes an "
        "innings, %.1f%% of deliveries settled by the reset button\n",
        summaries.size(), options.overs, options.skill, std::max(0.0f, options.floor),
        100.0 * total.connected / deliveries, overs > 0 ? total.runs / overs : 0.0,
        overs > 0 ? total.wickets / overs : 0.0, total.wickets > 0 ? overs / total.wickets : 0.0,
        total.bowled, total.caughtByFielder, total.caughtByKeeper, total.runOuts, total.lbws, total.stumpings,
        total.fours / count, total.sixes / count, 100.0 * total.manualResets / deliveries);
    const int wides = total.deliveries - total.balls;
    const double boundaryRuns = 4.0 * total.fours + 6.0 * total.sixes;
    // One row of the balance table: runs an over, balls a wicket, the share of balls by what they made.
    std::fprintf(
        out,
        "table: rpo %.2f | balls/wkt %.1f | dot %.1f%% | 1s %.1f%% | 2s %.1f%% | 3s %.1f%% | 4s %.1f%% | "
        "6s %.1f%% | boundary share %.0f%% | bowled %d caught %d behind %d run out %d lbw %d stumped %d | "
        "wides %.2f/over (%d)\n",
        overs > 0 ? total.runs / overs : 0.0, total.wickets > 0 ? total.balls / double(total.wickets) : 0.0,
        100.0 * total.byRuns[0] / balls, 100.0 * total.byRuns[1] / balls, 100.0 * total.byRuns[2] / balls,
        100.0 * total.byRuns[3] / balls, 100.0 * total.fours / balls, 100.0 * total.sixes / balls,
        total.runs > 0 ? 100.0 * boundaryRuns / total.runs : 0.0, total.bowled, total.caughtByFielder,
        total.caughtByKeeper, total.runOuts, total.lbws, total.stumpings, overs > 0 ? wides / overs : 0.0,
        wides);
    printSectors(total, out);
}

}  // namespace

std::vector<InningsSummary> simulateBallingInnings(const BallingSimulationOptions& options, std::FILE* out) {
    const auto tournament = [&](platform::Harness& harness) {
        if (options.floor < 0) {
            return;
        }
        // A tournament match: the settings object carries the match's loft floor.
        auto& settings = harness.runtime().createObject("Forwarder").addComponent<game::Forwarder>();
        settings.Cup = true;
        settings.min = options.floor;
        // Its creation hook keeps it across the scene load.
        harness.step();
    };
    return simulateWith<BallingInningsRows, BowlingBot>(options, out, tournament,
                                                        [&](const std::vector<InningsSummary>& summaries) {
                                                            printBallingAggregate(summaries, options, out);
                                                        });
}

}  // namespace app
