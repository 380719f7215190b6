#pragma once
// The HUD both innings scenes share: the scoreboard corner with the delivery's
// indicators, the speed slider with its reading, the trajectory toggle and the
// manual reset. Each scene places them between its own controls, in the order
// it builds them, and gives them its own rows (names, places, what they drive).
#include <functional>
#include <string>
#include <vector>

#include "match/innings.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace game {
class DeliveredBall;
class Wicketnoball;
}  // namespace game

namespace scenes::innings {

// The least size of a text in the innings: 12 CSS px on the smallest phone held sideways
// (390 px high for the layout's 720).
constexpr float kHudFont = 22.5f;

// Where a scene puts the runs of the delivery: in the scorebug's head, beside the score.
constexpr platform::Rect kRunsBesideScoreRect{214, 660, 96, 48};

// The first-ball coaches' panel: over the stands along the top, right of the scorebug and
// left of the pause button, above the far batsman's head at every shape.
constexpr platform::Rect kCoachPanelRect{440, 596, 448, 112};

struct ScoreboardRows {
    // Puts the innings' own score keeper on the score label.
    std::function<void(platform::GameObject&)> keepScore;
    // Whose side bats: the strip names it first.
    bool playerBats = true;
};

// The scorebug (the score and over labels in it, and in a chase what is still
// needed), the dismissal banner, the timing gauges and the "In play" line, wired to the delivered ball and
// the umpiring. Returns the dismissal banner.
platform::GameObject& addScoreboard(platform::Runtime& runtime, game::DeliveredBall& ball,
                                    game::Wicketnoball& umpiring, const ScoreboardRows& rows);

struct SpeedControl {
    platform::GameObject& slider;
    platform::Label& reading;  // the speed in real-world units, under the slider
};
// A speed slider at `start` that calls `changed` when the player moves it, and
// its reading, named `readingName`, under it.
SpeedControl addSpeedControl(platform::Runtime& runtime, const std::string& name, platform::Rect rect,
                             float start, std::function<void()> changed, const std::string& readingName);

// The trajectory markers' toggle; returns its caption.
platform::Label& addTrajectoryToggle(platform::Runtime& runtime, platform::Rect rect,
                                     std::function<void()> toggled);

// The manual reset, hidden until offered: the same chain every settling of a
// delivery runs. The delivered ball offers it.
// Every HUD widget made so far goes with the corner or edge of the third it lies in; call it
// last in an innings scene's builder.
void anchorHudToCorners(platform::Runtime& runtime);

// The reset and run buttons go while the umpire signals or the dismissal banner shows.
void hideControlsUnderSignal(platform::Runtime& runtime, game::Innings innings, platform::GameObject& banner,
                             std::vector<platform::GameObject*> controls);

platform::GameObject& addResetButton(platform::Runtime& runtime, platform::Rect rect, game::Innings innings,
                                     game::DeliveredBall& ball);

}  // namespace scenes::innings
