#pragma once
// What the game's own ads promote: what the player has not used yet (the tournament to one who
// has never started one, the tutorial to one who has never opened it), otherwise the other mode
// (quick play to one in a tournament, the tournament to one who is not). Never the tournament
// to a player who is in one. The pictures are the game's, but none of its signals.
#include <string>
#include <vector>

#include "platform/house_ads.h"

namespace game {

// The ad for the `turn`-th message of a banner or a card.
platform::HouseAdContent houseAdFor(int turn);

// Every ad's heading and its "where" line, for the boards round the ground.
std::vector<std::string> houseAdLines();

// Kept in the player's settings, so the ads know across runs.
void noteTournamentStarted();
void noteTutorialOpened();

inline constexpr const char* kUsedTournamentSetting = "used_tournament";
inline constexpr const char* kUsedTutorialSetting = "used_tutorial";

}  // namespace game
