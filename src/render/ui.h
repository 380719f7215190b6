#pragma once
// Draws the scene's widgets with Dear ImGui. The runtime does the hit-testing
// and the events; this only paints labels, buttons, sliders and pictures where
// their logical rectangles say, scaled to the framebuffer.
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets.h"

#include "platform/runtime.h"
#include "render/screen.h"

struct ImFont;
struct ImGuiContext;

namespace render {

class WidgetPainter {
  public:
    WidgetPainter();
    ~WidgetPainter();
    WidgetPainter(const WidgetPainter&) = delete;
    WidgetPainter& operator=(const WidgetPainter&) = delete;

    // Needs a current GL context. Loads DejaVu Sans Bold, or ImGui's own font.
    bool initialise(std::string& error);
    // Paints every shown widget in creation order (later ones on top); returns how many.
    // `corner`, when not empty, is a line of its own over everything, top left (the frame counter).
    int draw(platform::Runtime& runtime, const ScreenArea& area, int framebufferWidth, int framebufferHeight,
             const std::string& corner = {});
    // A line under the widgets, in framebuffer pixels (a replay's lbw path); empty for none.
    std::vector<platform::Vec2> underlayPath;
    platform::Color underlayColour;

    // The font file in use, empty for ImGui's built-in one.
    const std::string& fontPath() const { return fontPath_; }

  private:
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    std::string fontPath_;
    struct Gpu;
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace render
