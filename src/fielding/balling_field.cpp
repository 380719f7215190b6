/*
 * Picks a field for the state of the innings and sends the figures to it. `setField` reads the
 * situation, chooses a kind, finds its plan, resolves the sweeper and gives each position a
 * figure. It runs once at the start, placing figures at once, and again after a delivery reset,
 * when `onFrame` jogs them over. `figures`, `positionsSet` and `places_` are matched by index, so
 * `figures` must not be reordered between a `setField` and the frames that follow.
 */
#include "fielding/balling_field.h"

#include <algorithm>
#include <cmath>

#include "bowling/ball_controller.h"
#include "bowling/bat_ai.h"
#include "fielding/field_positions.h"
#include "fielding/fielder.h"
#include "match/delivery_reset.h"
#include "match/innings.h"
#include "match/over.h"
#include "match/scorecard.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/time.h"

namespace game {

platform::InstanceSlot<BallingField> BallingField::instance;

namespace {

// Strokes within this of a deep position's bearing are the runs it would save.
constexpr float kSweeperCover = 35.0f;

// Angle between two bearings in degrees, the shorter way round: 350 and 10 differ by 340, so the
// result is min(340, 20) = 20.
float apart(float a, float b) {
    const float difference = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(difference, 360.0f - difference);
}

}  // namespace

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::attacking:
            return "attacking";
        case FieldKind::saving:
            return "saving";
        case FieldKind::spread:
            return "spread";
    }
    return "";
}

void BallingField::onCreate() {
    instance = this;
}

void BallingField::onStart() {
    instance = this;
    // Resets counted before the start are taken as seen, so the first frame does not set the field
    // a second time.
    resetsSeen_ = resetsSoFar(Innings::balling);
    setField(true);
}

FieldKind BallingField::choose(const FieldSituation& situation) const {
    const float innings = static_cast<float>(std::max(1, situation.ballsInInnings));
    const float bowled = static_cast<float>(situation.ballsBowled) / innings;
    // The spread test comes first, so it wins over a new batsman. With the default shares and 60
    // balls, 45 bowled gives 0.75 and a spread field; 17 bowled gives 0.283 and an attacking one.
    if (bowled >= 1.0f - spreadShare) {
        return FieldKind::spread;
    }
    if (bowled < attackingShare || situation.strikerBalls < newBatsmanBalls) {
        return FieldKind::attacking;
    }
    return FieldKind::saving;
}

const char* BallingField::sweeperFor(const std::vector<const char*>& choices,
                                     const std::vector<std::pair<float, int>>& scoring) {
    // The first choice stands when no runs lie near any position; with no choices the result is
    // null, which the caller must handle.
    const char* best = choices.empty() ? nullptr : choices.front();
    int mostRuns = 0;
    for (const char* choice : choices) {
        const FieldPosition* position = findFieldPosition(choice);
        if (!position) {
            continue;
        }
        int runs = 0;
        for (const auto& [bearing, made] : scoring) {
            // One stroke can count for several positions. For a position at bearing 130, a four at
            // 100 and a single at 120 are 30 and 10 away, so it scores 5; a stroke exactly 35 away
            // does not count.
            runs += apart(bearing, position->bearing) < kSweeperCover ? made : 0;
        }
        // The strict comparison leaves a tie with the earlier choice.
        if (runs > mostRuns) {
            mostRuns = runs;
            best = choice;
        }
    }
    return best;
}

FieldSituation BallingField::readSituation() {
    FieldSituation situation;
    // At least 1, because `choose` divides by it.
    situation.ballsInInnings = std::max(1, Over::overs);
    if (const InningsCard* card = Scorecard::current()) {
        situation.ballsBowled = card->balls;
        situation.strikerBalls = card->batters[static_cast<std::size_t>(card->striker)].balls;
    } else if (Over::instance) {
        // Without a card `strikerBalls` stays 0, so by default the batsman counts as new and the
        // field is attacking until the spread share begins.
        situation.ballsBowled = Over::instance->ovrs;
    }
    return situation;
}

// Falls back in steps: the lofting plan of this kind, the ordinary plan of this kind, the first
// ordinary plan, then null. The pointer leads into the member vectors, so it holds only while they
// are unchanged.
const FieldPlan* BallingField::planFor(FieldKind kind) const {
    const auto of = [kind](const std::vector<FieldPlan>& among) -> const FieldPlan* {
        const auto found = std::find_if(among.begin(), among.end(),
                                        [kind](const FieldPlan& plan) { return plan.kind == kind; });
        return found == among.end() ? nullptr : &*found;
    };
    const bool lofting = BatAi::instance && BatAi::instance->strength.floor >= loftingFloor;
    if (const FieldPlan* plan = lofting ? of(loftingPlans) : nullptr) {
        return plan;
    }
    if (const FieldPlan* plan = of(plans)) {
        return plan;
    }
    return plans.empty() ? nullptr : &plans.front();
}

void BallingField::setField(bool immediately) {
    current = choose(readSituation());
    const FieldPlan* plan = planFor(current);
    // The names and places set before stay in force when there is no plan.
    if (!plan) {
        return;
    }
    // Where the batsman has scored this innings, for the sweeper.
    std::vector<std::pair<float, int>> scoring;
    if (const InningsCard* card = Scorecard::current()) {
        for (const BallRecord& ball : card->deliveries) {
            if (ball.stroke && ball.runs > 0 && ball.kind != BallKind::Wide) {
                scoring.emplace_back(ball.bearing, ball.runs);
            }
        }
    }
    // The positions this field asks of the moving figures, the sweeper resolved
    // to a deep position not already taken.
    std::vector<const FieldPosition*> wanted;
    for (const char* name : plan->positions) {
        // Compared as text, since equal names need not share one pointer.
        if (std::string(name) == kSweeper) {
            std::vector<const char*> free;
            for (const char* choice : sweeperChoices) {
                bool taken = false;
                for (const char* other : plan->positions) {
                    taken = taken || std::string(other) == choice;
                }
                if (!taken) {
                    free.push_back(choice);
                }
            }
            name = sweeperFor(free, scoring);
        }
        // A sweeper with no free choice (null) or a name not in the table is dropped, so `wanted`
        // can be shorter than the plan.
        if (const FieldPosition* position = name ? findFieldPosition(name) : nullptr) {
            wanted.push_back(position);
        }
    }
    // Each position to the nearest figure not yet placed, so a change of field
    // moves as few of them as far as it must.
    std::vector<bool> placed(figures.size(), false);
    // An empty name marks a figure without a position; `onFrame` leaves it where it stands.
    positionsSet.assign(figures.size(), "");
    places_.assign(figures.size(), platform::Vec3(0.0f));
    // Positions pick in plan order, so an earlier one gets its nearest figure even if a later one
    // is closer to it.
    for (const FieldPosition* position : wanted) {
        // A copy, so that `ringBack` does not build up in the shared table entry: a ring distance
        // of 25 with a `ringBack` of 3 gives 28 each time.
        FieldPosition standing = *position;
        if (!standing.deep) {
            standing.distance += plan->ringBack;
        }
        const platform::Vec3 place = fieldPositionPlace(striker, standing);
        std::size_t nearest = figures.size();
        float nearestDistance = 1e9f;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            if (placed[i] || !figures[i]) {
                continue;
            }
            const platform::Vec3 at = figures[i]->transform().position();
            const float distance = glm::length(platform::Vec3(at.x - place.x, 0, at.z - place.z));
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = i;
            }
        }
        // Still the starting value, so no figure is left and the remaining positions go unfilled.
        if (nearest == figures.size()) {
            break;
        }
        placed[nearest] = true;
        platform::GameObject& figure = *figures[nearest];
        figure.setName(fieldPositionObjectName(position->name));
        positionsSet[nearest] = position->name;
        if (Fielder* fielder = figure.getComponent<Fielder>()) {
            const platform::Vec3 at = figure.transform().position();
            // The figure keeps its own height; only x and z come from the position.
            fielder->startpos = platform::Vec3(place.x, at.y, place.z);
            fielder->Bfielder = position->deep;
            fielder->speed = fielder->startSpeed = fielder->maxSpeed = position->deep ? deepSpeed : ringSpeed;
            places_[nearest] = fielder->startpos;
        }
        if (immediately) {
            figure.transform().setPosition(places_[nearest]);
        }
    }
}

void BallingField::onFrame() {
    const BallController* ball = BallController::instance.get();
    const unsigned long resets = resetsSoFar(Innings::balling);
    // The count is stored only when acted on, so a reset noticed while the ball is still marked as
    // thrown is handled on a later frame. Several resets in between lead to one new field.
    if (resets != resetsSeen_ && ball && !ball->isBallThrown) {
        resetsSeen_ = resets;
        setField(false);
    }
    // Between deliveries the fielders jog to their places; once the ball is bowled
    // they field from wherever they have got to.
    if (!ball || ball->isBallThrown) {
        return;
    }
    // At the default 12 units a second, a frame of 1/60 s moves a figure 0.2 units.
    const float step = jogSpeed * static_cast<float>(time().deltaTime());
    for (std::size_t i = 0; i < figures.size() && i < places_.size(); ++i) {
        platform::GameObject* figure = figures[i];
        if (!figure || positionsSet[i].empty()) {
            continue;
        }
        const platform::Vec3 at = figure->transform().position();
        // Measured before the move, so a figure that arrives in this frame turns idle in the next.
        const bool there = glm::length(places_[i] - at) < 1e-3f;
        if (!there) {
            figure->transform().setPosition(platform::moveTowards(at, places_[i], step));
        }
        if (auto* animator = figure->getComponent<platform::Animator>()) {
            animator->setBool("runs", !there);
            animator->setBool("idled", there);
        }
    }
}

}  // namespace game
