#pragma once
// In the browser build, the page can ask what the game shows: the scene's name
// and every shown widget with its text and its place in page pixels. The
// browser test finds buttons and reads the score through it; a person can call
// it from the browser's console. Nothing happens on the desktop.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform {
class Runtime;
}
namespace render {
class GameWindow;
}

namespace app {

// The page's address options (?scene=batting&seed=3&verbose), as the page hands
// them over: one "name=value" (or "name") each. They become the program's command
// line, or a refusal the page shows with a way to start with the defaults.
struct PageOptions {
    std::vector<std::string> arguments;  // the command line, for parseCommandLine
    std::vector<std::string> notices;    // what was left out, in the player's words
    std::string refusal;                 // set when the page cannot start as asked
};
// Options that make no sense in a page (no window, a fixed run, files, the bots) and
// malformed values are refused; names the program does not know are left out.
PageOptions readPageOptions(const std::vector<std::string>& pairs);

// Both must outlive the calls; pass nullptrs when they go away.
void exposeScreenToPage(const platform::Runtime* runtime, const render::GameWindow* window);

// What the page is told: {"scene": ..., "widgets": [{"name", "kind", "text", "x", "y", "pressable",
// "width", "height"}]} with places in window units from the top left.
std::string describeScreen();
// {"x", "y", "z"}: where the active object of that name is in the world, or null.
std::string describeObject(std::string_view name);
// The tournament progress through the settings object's own save and load: sets
// the level, team and overs and saves them; loads the save file and tells
// {"level", "team", "overs", "wins"} (null with no settings object).
bool saveProgress(int level, int team, int overs);
std::string loadProgress();
// The page's save, done by runPageRequests() in the frame loop.
// requestHouseCard: a full-screen card shown at the next frame, as a break would show one (the
// browser test closes it by touch).
void requestSaveProgress(int level, int team, int overs);
void requestHouseCard();
void runPageRequests(platform::Runtime& runtime);

// What the page's safe area leaves of the screen's edges (a notch, rounded
// corners), as the page last told it in its own pixels, in logical units at
// `pagePixelsPerUnit`. None on the desktop.
platform::Insets pageSafeInsets(float pagePixelsPerUnit);
void setPageSafeInsets(float left, float right, float top, float bottom);

// The player went away (the page hidden by a call or another app, the window
// minimised): a match in play pauses itself, so that it waits with Resume on the
// screen when the player comes back. Elsewhere nothing changes.
void pauseWhileAway(platform::Runtime& runtime);

// The page covers the game (a phone held upright: "turn your phone"). While covered a match
// waits paused and nothing is drawn; the desktop is never covered.
void setPageCovered(bool covered);
bool pageIsCovered();

}  // namespace app
