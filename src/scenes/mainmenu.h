#pragma once
// The screens around the matches: the main menu (where the game opens, carrying
// the settings object that lives through the whole run), the quick-match setup,
// the toss, the tournament's entry and schedule, the result screens and the help.
#include "platform/runtime.h"

namespace scenes {

void buildMainMenu(platform::Runtime& runtime);
void buildTeamSelect(platform::Runtime& runtime);
void buildTutorial(platform::Runtime& runtime);
void buildToss(platform::Runtime& runtime);
void buildTournamentEntry(platform::Runtime& runtime);
void buildSchedule(platform::Runtime& runtime);
// "win" (`won`) or "loss".
void buildResult(platform::Runtime& runtime, bool won);

// Registers every one of them under its scene name.
void registerMenuScenes(platform::Runtime& runtime);
// The Records screen, "records", from the main menu.
void registerRecordsScene(platform::Runtime& runtime);

}  // namespace scenes
