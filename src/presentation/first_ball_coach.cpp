/*
 * Runs the coach from two separate facts: whether it has been understood, held in a static flag
 * and optionally a file, and whether this object is still active. Dismissing the overlay settles
 * the first, while a connecting stroke settles both. The file helpers take a name, so another
 * coach can keep its own record.
 */
#include "presentation/first_ball_coach.h"

#include <string_view>

#include "batting/bat_controller.h"
#include "batting/controller_script.h"
#include "platform/storage.h"
#include "presentation/bowling_feedback.h"

namespace game {

platform::InstanceSlot<FirstBallCoach> FirstBallCoach::instance;
bool FirstBallCoach::understoodThisRun = false;
bool FirstBallCoach::remembersAcrossRuns = false;

bool FirstBallCoach::understoodBefore(const char* file) {
    // Without memory across runs the disk is left untouched, and understoodThisRun alone keeps the
    // coach from returning.
    if (!remembersAcrossRuns) {
        return false;
    }
    const auto path = platform::dataFilePath(file);
    return path && platform::fileExists(*path);
}

void FirstBallCoach::rememberUnderstood(const char* file) {
    if (!remembersAcrossRuns) {
        return;
    }
    if (const auto path = platform::dataFilePath(file)) {
        constexpr std::string_view text = "understood\n";
        platform::saveFileAtomically(
            *path,
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
}

bool FirstBallCoach::understood() {
    return understoodThisRun || understoodBefore(kUnderstoodFile);
}

bool FirstBallCoach::coversPlay() {
    const auto shown = [](const platform::GameObject* panel) { return panel && panel->activeInHierarchy(); };
    return (instance && shown(instance->overlay)) ||
           (BowlingCoach::instance && shown(BowlingCoach::instance->overlay));
}

void FirstBallCoach::Understood() {
    show(overlay, false);
    // The overlay is hidden before this test, so a repeated call still closes it but does not
    // write the file again.
    if (understoodThisRun) {
        return;
    }
    understoodThisRun = true;
    rememberUnderstood(kUnderstoodFile);
}

void FirstBallCoach::onCreate() {
    instance = this;
    // Decided once, at creation: a coach already understood shows neither overlay nor cue.
    active_ = !understood();
    show(overlay, active_);
    show(cue, false);
}

void FirstBallCoach::onFrame() {
    if (!active_) {
        return;
    }
    const ControllerScript* delivered = ControllerScript::instance.get();
    if (delivered && delivered->toed) {
        // The first stroke that connects is the coach's last.
        active_ = false;
        show(cue, false);
        Understood();
        return;
    }
    bool cueShown = false;
    if (delivered && delivered->isBallThrown && ball) {
        const float z = ball->position().z;
        const bool swung = BatController::instance && BatController::instance->isBatSwinged;
        // With the default stretch, an unswung ball at z 12 shows the cue and one at 18.5 does
        // not; a swing hides it at once, even if it misses.
        cueShown = !swung && z >= cueFromZ && z <= cueToZ;
    }
    show(cue, cueShown);
}

}  // namespace game
