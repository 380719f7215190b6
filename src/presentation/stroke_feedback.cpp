#include "presentation/stroke_feedback.h"

#include "platform/log.h"
#include "platform/time.h"
#include "presentation/replay.h"

namespace game {

platform::InstanceSlot<StrokeFeedback> StrokeFeedback::instance;

namespace {

struct GradeLook {
    const char* zone;
    const char* word;
    platform::Color color;
};

// The two zones either side of the best one both read as a good stroke.
constexpr GradeLook kGrades[] = {
    {"early", "Early", {1.0f, 0.66f, 0.25f, 1}},    {"nice", "Good", {0.55f, 0.95f, 0.45f, 1}},
    {"perfect", "Perfect", {1.0f, 0.88f, 0.2f, 1}}, {"good", "Good", {0.55f, 0.95f, 0.45f, 1}},
    {"late", "Late", {1.0f, 0.66f, 0.25f, 1}},
};
constexpr platform::Color kEdgedColor{1.0f, 0.5f, 0.35f, 1};

// The colour of a judged stroke's word: as its zone's, an edge nearly as a miss.
platform::Color colorOfWord(const std::string& word) {
    for (const GradeLook& grade : kGrades) {
        if (word == grade.word) {
            return grade.color;
        }
    }
    return kEdgedColor;
}
constexpr platform::Color kMissedColor{1.0f, 0.4f, 0.35f, 1};

const GradeLook* lookOf(const std::string& zoneTag) {
    for (const GradeLook& grade : kGrades) {
        if (zoneTag == grade.zone) {
            return &grade;
        }
    }
    return nullptr;
}

}  // namespace

void StrokeFeedback::onCreate() {
    instance = this;
    if (label) {
        label->gameObject().setActive(false);
    }
}

std::string StrokeFeedback::gradeWord(const std::string& zoneTag) {
    const GradeLook* look = lookOf(zoneTag);
    return look ? look->word : "";
}

void StrokeFeedback::SwipeBegan() {
    if (!swung_) {
        pendingGrade_.clear();
    }
}

void StrokeFeedback::Judged(const std::string& word) {
    judged_ = word;
}

// Until the swing, a later zone replaces an earlier one: "early" then "nice" leaves "nice", which
// reads "Good". A tag missing from kGrades changes nothing.
void StrokeFeedback::Graded(const std::string& zoneTag) {
    if (decided_ || !lookOf(zoneTag)) {
        return;
    }
    pendingGrade_ = zoneTag;
    if (swung_ && connected_) {
        const GradeLook& look = *lookOf(zoneTag);
        showText(look.word, look.color);
    }
}

void StrokeFeedback::Swung(bool connected, const std::string& missed) {
    if (swung_) {
        return;  // one swing a delivery
    }
    swung_ = true;
    connected_ = connected;
    if (!connected) {
        showText(missed, kMissedColor);
    } else if (!judged_.empty()) {
        showText(judged_, colorOfWord(judged_));
    } else if (const GradeLook* look = lookOf(pendingGrade_)) {
        showText(look->word, look->color);
    }
    // A connected stroke graded only once the ball reaches the next zone shows then.
}

void StrokeFeedback::Clear() {
    pendingGrade_.clear();
    judged_.clear();
    swung_ = connected_ = decided_ = false;
    shown_.clear();
    shownFor_ = 0;
    if (label) {
        label->gameObject().setActive(false);
    }
}

void StrokeFeedback::showText(const std::string& text, platform::Color color) {
    decided_ = true;
    if (replays && replays->playing()) {
        return;  // a swing at a dead ball while its replay plays: the replay is what is shown
    }
    shown_ = text;
    shownFor_ = 0;
    platform::debugLog().write("stroke: " + text);
    if (label) {
        label->text = text;
        label->color = color;
        label->gameObject().setActive(true);
    }
}

void StrokeFeedback::onFrame() {
    if (label && banner) {
        if (!restingY_) {
            restingY_ = label->rect.y;
        }
        label->rect.y = banner->activeSelf() ? overBannerY : *restingY_;
    }
    if (shown_.empty()) {
        return;
    }
    shownFor_ += time().deltaTime();
    if (shownFor_ >= kShowSeconds || (replays && replays->playing())) {
        shown_.clear();
        if (label) {
            label->gameObject().setActive(false);
        }
    }
}

}  // namespace game
