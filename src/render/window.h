#pragma once
// The game's SDL2 window with its OpenGL 3.3 core context.
#include <string>

#include "render/screen.h"

struct SDL_Window;

namespace render {

struct WindowOptions {
    std::string title = "Cricket";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool visible = true;
    bool vsync = true;  // asked for; where it is missing the loop caps its own rate
    // With no display SDL falls back to its offscreen driver, which shows nothing.
    // Refuse that unless the offscreen driver was asked for by name (SDL_VIDEODRIVER)
    // or nothing needs to be seen (a screenshot run).
    bool requireDisplay = true;
};

class GameWindow {
  public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window and makes its context current. On failure returns false
    // and says why in `error` (the library's own words).
    bool open(const WindowOptions& options, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Shows the frame; waits for the one before it to be drawn, so frames never pile up.
    void swap();
    // Waits at most `seconds` for the frame just shown to be drawn; true once it is.
    // The loop waits so instead of sleeping, and so learns how long drawing took.
    // Desktop only: the browser cannot wait on the GPU (false at once there).
    bool waitForLastFrame(double seconds);
    // Size in window units (mouse coordinates) and in framebuffer pixels.
    platform::Vec2 windowSize() const;
    platform::Vec2 drawableSize() const;
    ScreenArea windowArea() const;
    SDL_Window* handle() const { return window_; }
    // The GL version string of the context, for the log.
    std::string describeContext() const;

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    void* lastFrame_ = nullptr;  // the fence after the last frame shown
};

}  // namespace render
