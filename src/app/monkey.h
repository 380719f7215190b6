#pragma once
// The monkey: every registered scene in turn, driven headless with random
// pointer events, button presses and slider values (points off the screen, long
// drags, rapid taps, presses in the frame a scene changes), now and then handing
// the bat to the bot so strokes connect, and the match's invariants checked after
// every frame. It reaches objects by name or serial only, never by a pointer
// kept from one frame to the next: a scene load frees them.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/harness.h"

namespace app {

struct MonkeyOptions {
    // Random actions per scene.
    int events = 200;
    std::uint32_t seed = 1;
    // Scenes to visit, in order; empty: every registered scene.
    std::vector<std::string> scenes;
    // Then this many presses of the screens' own buttons from the main menu, the game
    // playing from scene to scene as a player would (0: no walk).
    int menuWalk = 0;
    // Frames of play before a delivery in play counts as stuck, in game seconds.
    double stuckDeliverySeconds = 60.0;
    // Real seconds a scene may show nothing to press, with no innings running, before it is a dead end.
    double noWayOutSeconds = 30.0;
};

struct MonkeyResult {
    bool ok = true;
    std::string violation;  // the first one, with its scene, frame and seed
    long frames = 0;
    int scenesVisited = 0;
    int actions = 0;
    // The screens the walk from the main menu reached (each counted once).
    std::vector<std::string> walked;
};

// Drives the scenes and checks the invariants; stops at the first violation.
MonkeyResult runMonkey(const MonkeyOptions& options, std::FILE* out);

// One check of the invariants over the running scene, kept between frames by
// the monkey (and usable by tests on their own runs).
class InvariantWatch {
  public:
    // The first broken invariant of this frame, or empty.
    std::string check(platform::Harness& harness, const MonkeyOptions& options);

  private:
    long sceneLoads_ = -1;
    std::string scene_;
    int lastRuns_ = 0;
    int lastWickets_ = 0;
    int lastBalls_ = 0;
    bool haveBoard_ = false;
    std::size_t baselineObjects_ = 0;
    double unsettledSince_ = -1;
    double deadEndSince_ = -1;
};

}  // namespace app
