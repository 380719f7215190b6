/*
 * Sets the computer captain's field for the next delivery. SetTheField first folds the last stroke
 * into the per-position weights, then picks a plan from the overs bowled and the state of the
 * batting card, and lastly hands positions to the roster's figures. The weights outlive a
 * delivery, so the deep field drifts towards where this side has been hitting. Figures are not
 * moved here: each gets a new startpos, which takes effect when the fielder is next put back.
 */
#include "fielding/field_setting.h"

#include <algorithm>
#include <cmath>

#include "batting/controller_script.h"
#include "fielding/field_positions.h"
#include "fielding/fielde.h"
#include "match/over.h"
#include "match/scorecard.h"

namespace game {

platform::InstanceSlot<FieldSetting> FieldSetting::instance;

namespace {

// A stroke counts towards where the batsman hits the ball when it left the bat
// with at least this share of its power: the pushes and edges tell the captain nothing.
constexpr float kHardStroke = 0.8f;
// Strokes this many degrees from a deep position still count towards it, fading.
constexpr float kHitSpreadDegrees = 30.0f;
// A lofted stroke tells him more about where the next one goes.
constexpr float kLoftedWeight = 1.5f;

// The shorter way round the circle, 0 to 180: bearings 150 and -145 differ by 295, which gives 65.
float degreesApart(float a, float b) {
    const float apart = std::fmod(std::abs(a - b), 360.0f);
    return apart > 180.0f ? 360.0f - apart : apart;
}

}  // namespace

void FieldSetting::onCreate() {
    instance = this;
}

// The spread test comes first, so a new batsman late in the innings does not bring the attack
// back. With the default shares and 20 overs, overs 0 to 3 attack and 15 onwards spread.
FieldSetting::Plan FieldSetting::choosePlan() const {
    const int bowled = Over::instance ? Over::instance->ovrs : 0;
    const int length = std::max(1, Over::overs);
    const float share = static_cast<float>(bowled) / static_cast<float>(length);
    if (share >= spreadFrom) {
        return Plan::spread;
    }
    if (share < attackUntil) {
        return Plan::attacking;
    }
    const InningsCard* card = Scorecard::current();
    if (card && card->striker >= 0 && card->striker < InningsCard::kBatters) {
        const BatterLine& batter = card->batters[static_cast<std::size_t>(card->striker)];
        // Before the first wicket the openers do not count as new; they face the attacking field
        // through the share test alone.
        if (card->wickets > 0 && batter.balls < newBatsmanBalls) {
            return Plan::attacking;
        }
    }
    return Plan::standard;
}

void FieldSetting::rememberLastStroke() {
    // Done ahead of the early returns because the sort in SetTheField reads a weight for each deep
    // choice.
    hitWeights.resize(deepChoices.size(), 0.0f);
    const ControllerScript* ball = ControllerScript::instance.get();
    // The stroke counter keeps one stroke from being weighed twice when the field is set again
    // without a new one.
    if (!ball || ball->strokesMade == strokesSeen_) {
        return;
    }
    strokesSeen_ = ball->strokesMade;
    const StrokeResult& stroke = ball->lastStroke;
    if (stroke.edged || stroke.power < kHardStroke) {
        return;
    }
    const float weight = ball->lastAttempt.lofted ? kLoftedWeight : 1.0f;
    for (std::size_t i = 0; i < deepChoices.size(); ++i) {
        const FieldPosition* position = findFieldPosition(deepChoices[i]);
        // An unknown name counts as 180 degrees away and gains next to nothing. A plain stroke 30
        // degrees off adds about 0.37, a lofted one about 0.55.
        const float apart = position ? degreesApart(position->bearing, stroke.bearing) : 180.0f;
        hitWeights[i] = hitWeights[i] * memory +
                        weight * std::exp(-(apart * apart) / (kHitSpreadDegrees * kHitSpreadDegrees));
    }
}

void FieldSetting::SetTheField() {
    rememberLastStroke();
    plan = choosePlan();
    const std::vector<const char*>& fixed = plan == Plan::attacking  ? attacking
                                            : plan == Plan::standard ? standard
                                                                     : spread;
    std::vector<const char*> names(fixed.begin(), fixed.end());
    // The rest to the deep where he hits it, the earlier choices first when nothing tells them apart.
    std::vector<std::size_t> order(deepChoices.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return hitWeights[a] > hitWeights[b]; });
    for (const std::size_t choice : order) {
        if (names.size() >= fielders.size()) {
            break;
        }
        if (std::find(names.begin(), names.end(), deepChoices[choice]) == names.end()) {
            names.push_back(deepChoices[choice]);
        }
    }
    // Names and figures pair by index, so the plan's fixed positions go to the first figures in
    // the roster.
    for (std::size_t i = 0; i < fielders.size() && i < names.size(); ++i) {
        const FieldPosition* position = findFieldPosition(names[i]);
        platform::GameObject* figure = fielders[i];
        auto* fielder = figure ? figure->getComponent<Fielde>() : nullptr;
        if (!position || !fielder) {
            continue;
        }
        figure->setName(fieldPositionObjectName(position->name));
        fielder->startpos = fieldPositionPlace(striker, *position);
        fielder->startpos.y = fielder->startY;
        fielder->Bfielder = position->deep;
        if (fielder->tat) {
            // The aim runs from the fielder's place through bowlerWatch and beyond; a fielder
            // standing exactly there has no direction, so -z is used.
            platform::Vec3 away = bowlerWatch - platform::Vec3(fielder->startpos.x, 0, fielder->startpos.z);
            const float length = glm::length(away);
            away = length > 0 ? away / length : platform::Vec3(0, 0, -1);
            fielder->tat->setPosition(bowlerWatch + away * throwPastBowler);
        }
        // startSpeed is set too, since the fielder restores its speed from it after a run.
        fielder->speed = fielder->startSpeed = position->deep ? deepSpeed : ringSpeed;
        fielder->maxSpeed = groundSpeed;
    }
}

std::vector<std::string> FieldSetting::positions() const {
    std::vector<std::string> names;
    for (const platform::GameObject* figure : fielders) {
        if (figure) {
            names.push_back(fieldPositionCardName(figure->name()));
        }
    }
    return names;
}

}  // namespace game
