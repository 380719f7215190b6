#pragma once
// What the browser build does differently from the desktop one, behind plain
// functions: on the desktop each of them does nothing (or answers as a desktop
// would), so callers need no build switches of their own.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Runtime;
}

namespace platform::web {

// True in the browser build.
bool isBrowser();

// The page shows `text` in place of the game, with a way to start with the
// defaults: the game cannot start as its address asks.
void refuseOnPage(const std::string& text);
// The page shows `text` for a while over the game (something it was asked was left out).
void noticeOnPage(const std::string& text);

// Puts the browser's persistent storage under `directory` and loads what an
// earlier visit saved there; waits until it is loaded. Once per run.
void openPersistentStorage(const std::string& directory);

// Writes what changed in the persistent storage back to the browser (after a save).
void persistStorage();

// True once the player has touched, clicked or typed in the page (always on the
// desktop): from then on the browser lets the page's sound start.
bool playerHasTouched();

// False while the browser keeps the page's sound suspended (until the player's
// first touch or click): sounds played then would queue up and all sound at once later.
bool soundRunning();

// In the browser, waits for the display's next frame (the page's animation
// frame), handing the thread to the browser meanwhile; while the page is hidden
// that is until it shows again. False on the desktop, which paces itself.
bool waitForDisplayFrame();

// The page is told each scene the game opens (it keeps the screen awake in an innings).
void sceneShown(const std::string& name);

// A short buzz where the device has one (a wicket, a boundary); none while the
// game's sound is switched off.
void buzz(Runtime& runtime, int milliseconds);

// The share of the canvas's pixels that is one of the page's CSS pixels each way: 1 over
// the device's pixel ratio (the canvas, and all text, has the full ratio). 1 on the desktop.
float cssPixelScale();

// Hands a file the game made to the player: the browser's own share sheet where it
// can share files, else its download. Nothing on the desktop.
enum class Handed { Nothing, Shared, Downloaded };
Handed shareFile(const std::string& name, const std::vector<std::uint8_t>& bytes, const std::string& type);

// After each frame is on the screen: the page takes its loading cover away at the
// first, and counts them (Module.cricketFrames) for whoever measures the rate.
void frameShown();

}  // namespace platform::web
