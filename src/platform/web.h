#pragma once
// What the browser build does differently from the desktop one, behind plain
// functions: on the desktop each of them does nothing (or answers as a desktop
// would), so callers need no build switches of their own.
#include <string>

namespace platform::web {

// True in the browser build.
bool isBrowser();

// Puts the browser's persistent storage under `directory` and loads what an
// earlier visit saved there; waits until it is loaded. Once per run.
void openPersistentStorage(const std::string& directory);

// Writes what changed in the persistent storage back to the browser (after a save).
void persistStorage();

// False while the browser keeps the page's sound suspended (until the player's
// first touch or click): sounds played then would queue up and all sound at once later.
bool soundRunning();

// After each frame is on the screen: the page takes its loading cover away at the
// first, and counts them (Module.cricketFrames) for whoever measures the rate.
void frameShown();

}  // namespace platform::web
