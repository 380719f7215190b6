#include "ads/house_ad_catalogue.h"

#include <vector>

#include "menus/forwarder.h"
#include "platform/settings.h"

namespace game {

namespace {

const platform::HouseAdContent kTournament{
    "THE TOURNAMENT", "TOURNAMENT", "Seven matches to the final: win three of five groups to reach the semi.",
    "Choose Tournament on the main menu.", "trophy"};
const platform::HouseAdContent kTutorial{"HOW TO PLAY", "HOW TO PLAY",
                                         "New to the crease? Learn to swipe a stroke and pitch a delivery.",
                                         "Choose How to play on the main menu.", "ball-spin-right"};
const platform::HouseAdContent kPlayNow{"PLAY NOW", "PLAY NOW",
                                        "A quick match in three taps: red or blue, a length, and the toss.",
                                        "Choose Play now on the main menu.", "coin-heads"};

void note(const char* key) {
    auto& settings = platform::Settings::current();
    // Writes only on the first use; later calls leave the settings untouched.
    if (!settings.flag(key, false)) {
        settings.setFlag(key, true);
    }
}

}  // namespace

std::vector<std::string> houseAdLines() {
    std::vector<std::string> lines;
    for (const platform::HouseAdContent* ad : {&kTournament, &kTutorial, &kPlayNow}) {
        lines.push_back(ad->title);
    }
    for (const platform::HouseAdContent* ad : {&kTournament, &kTutorial, &kPlayNow}) {
        lines.push_back(ad->where);
    }
    return lines;
}

platform::HouseAdContent houseAdFor(int turn) {
    const auto& settings = platform::Settings::current();
    const bool inTournament = Forwarder::instance && Forwarder::instance->Cup;
    std::vector<const platform::HouseAdContent*> unused;
    if (!settings.flag(kUsedTournamentSetting, false) && !inTournament) {
        unused.push_back(&kTournament);
    }
    if (!settings.flag(kUsedTutorialSetting, false)) {
        unused.push_back(&kTutorial);
    }
    // Keeps the list from being empty, which the modulo below relies on.
    if (unused.empty()) {
        unused.push_back(inTournament ? &kPlayNow : &kTournament);
    }
    // A negative turn counts as 0. With both ads unused, turn 3 gives 3 % 2 = 1, the tutorial.
    return *unused[static_cast<std::size_t>(turn < 0 ? 0 : turn) % unused.size()];
}

void noteTournamentStarted() {
    note(kUsedTournamentSetting);
}

void noteTutorialOpened() {
    note(kUsedTutorialSetting);
}

}  // namespace game
