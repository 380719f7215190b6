#pragma once
// Drives the runtime with no window: fixed frame times, injected pointer input,
// buttons and sliders by object name, and runs until a condition or a game time.
// Tests, the benchmarks and the simulator use it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace platform {

class Harness {
  public:
    // Seeds the one random generator and clears the debug log.
    explicit Harness(std::uint32_t seed = 1, float frameSeconds = 1.0f / 60.0f);

    Runtime& runtime() { return runtime_; }
    const Log& log() const { return debugLog(); }
    float frameSeconds() const { return frameSeconds_; }
    void setFrameSeconds(float seconds) { frameSeconds_ = seconds; }

    // Asks for the scene and runs one frame, so it is built and started.
    void load(const std::string& scene);
    void step(int frames = 1);
    // Runs frames for `seconds` of wall time at the fixed frame time.
    void runFor(float seconds);
    // Runs frames until `condition` holds (checked after each frame) or `seconds`
    // of frame time have passed; returns whether it held.
    bool runUntil(const std::function<bool()>& condition, float seconds);

    // Pointer input in logical screen units (origin bottom-left, y up). Each call
    // queues an event for the next frame; these helpers also run that frame.
    void pointerDown(Vec2 position, int finger = 0);
    void pointerMove(Vec2 position, int finger = 0);
    void pointerUp(Vec2 position, int finger = 0);
    // Press, move in `moves` even steps (one frame each) to `to`, release.
    void swipe(Vec2 from, Vec2 to, int moves = 6, bool release = true);

    // Presses and releases a key by name ("space", "escape", "r"); runs the frame that sees it.
    void pressKey(const std::string& key);

    // Taps the centre of the shown button of that name; true if its handler ran.
    bool pressButton(std::string_view name);
    // Presses the slider of that name where its value would be `value` (in the
    // slider's range); true if it took it.
    bool setSlider(std::string_view name, float value);

    // A widget a press would reach now: shown, interactable, and the top one at its centre.
    struct PressableWidget {
        enum class Kind { button, slider, dragSurface };
        std::string name;
        std::uint64_t serial = 0;  // the object's, to tell two of one name apart
        Kind kind = Kind::button;
        Rect rect;
    };
    // The widgets that can be pressed now, in creation order.
    std::vector<PressableWidget> pressableWidgets() const;

    // The frames `seconds` of frame time make at the harness's frame time.
    int framesIn(float seconds) const;

    // Called after every frame of every harness, when set: the bots played in a
    // window draw and pace their frames through it. It only watches; it changes nothing.
    static std::function<void(Runtime&)>& afterEveryFrame();
    static constexpr int kMostFrames = 100'000'000;

  private:
    Runtime runtime_;
    float frameSeconds_;
};

}  // namespace platform
