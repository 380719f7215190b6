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

// The card text's least size, row and least heading: 12 CSS px on the smallest phone held sideways
// (390 px high for the layout's 720) is 22.2 units.
inline constexpr float kScorecardFont = 22.5f;
inline constexpr float kScorecardRow = 25.0f;
inline constexpr float kScorecardHeadingLeast = 27.0f;

// The card of innings `number` (0 the first) laid out in `area`, as pages of as many rows as fit there:
// its batting, then its bowling, extras and fall of wickets. Empty when it was not played. Each page is a
// panel, or with `onTap` a panel that takes taps; "Tap for more" shows when there are several pages, or
// when `moreToTurn` says the tap leads elsewhere too. The first page is named `name`.
std::vector<platform::GameObject*> addScorecardView(platform::Runtime& runtime, const std::string& name,
                                                    platform::Rect area, int number,
                                                    const std::function<void()>& onTap = {},
                                                    bool moreToTurn = false);

// The pages of the cards of `innings` in one place, one shown at a time: a tap turns to the next, and from
// the last back to the first. One card is named `name`; several, `name` and its innings' number.
class ScorecardPages : public platform::Behaviour {
  public:
    std::vector<platform::GameObject*> pages;
    int shown = 0;
    void turn();
};
ScorecardPages& addScorecardPages(platform::Runtime& runtime, const std::string& name, platform::Rect area,
                                  const std::vector<int>& innings);

// The four charts of the match so far in `area`, on a panel that takes taps: each tap turns to the next
// chart.
game::ChartPages& addChartPages(platform::Runtime& runtime, platform::Rect area);

// The side's name on a card: its colour, "(you)" for the player's.
std::string cardSideName(bool playerBats);

}  // namespace scenes
