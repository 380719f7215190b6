#pragma once
// The scorecard as the result and break screens show it: one innings' batting
// (how each batsman was out, runs, balls), its bowling, extras and the fall of
// wickets, read from the game's own record.
#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
#include "presentation/charts.h"

namespace scenes {

// The card of innings `number` (0 the first) laid out in `area`; nullptr when it was not played.
// The root is a plain panel, or with `onTap` a panel that takes taps.
platform::GameObject* addScorecardView(platform::Runtime& runtime, const std::string& name,
                                       platform::Rect area, int number,
                                       const std::function<void()>& onTap = {});

// Both innings' cards in one place; a tap on the card turns to the other innings.
class ScorecardPages : public platform::Behaviour {
  public:
    std::vector<platform::GameObject*> pages;
    int shown = 0;
    void turn();
};
ScorecardPages& addScorecardPages(platform::Runtime& runtime, platform::Rect area);

// The four charts of the match so far in `area`, on a panel that takes taps: each tap turns to the next
// chart.
game::ChartPages& addChartPages(platform::Runtime& runtime, platform::Rect area);

// The side's name on a card: its colour, "(you)" for the player's.
std::string cardSideName(bool playerBats);

}  // namespace scenes
