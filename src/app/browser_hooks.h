#pragma once
// In the browser build, the page can ask what the game shows: the scene's name
// and every shown widget with its text and its place in page pixels. The
// browser test finds buttons and reads the score through it; a person can call
// it from the browser's console. Nothing happens on the desktop.
#include <string>
#include <string_view>

namespace platform {
class Runtime;
}
namespace render {
class GameWindow;
}

namespace app {

// Both must outlive the calls; pass nullptrs when they go away.
void exposeScreenToPage(const platform::Runtime* runtime, const render::GameWindow* window);

// What the page is told: {"scene": ..., "widgets": [{"name", "kind", "text", "x", "y",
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
void requestSaveProgress(int level, int team, int overs);
void runPageRequests();

// The player went away (the page hidden by a call or another app, the window
// minimised): a match in play pauses itself, so that it waits with Resume on the
// screen when the player comes back. Elsewhere nothing changes.
void pauseWhileAway(platform::Runtime& runtime);

}  // namespace app
