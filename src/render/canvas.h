#pragma once
// A picture drawn on the processor, with no window or GPU: boxes, discs, lines
// and text in the game's font, and sketches (the charts) as the screen draws
// them. The match report is made on it, headless or not.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets.h"

namespace render {

class Canvas {
  public:
    // Pixels from the top-left corner, y down.
    Canvas(int width, int height, platform::Color background);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // RGBA rows from the top

    void box(float left, float top, float right, float bottom, platform::Color colour);
    void disc(float x, float y, float radius, platform::Color colour);
    void ring(float x, float y, float radius, float width, platform::Color colour);
    void line(float x0, float y0, float x1, float y1, float width, platform::Color colour);
    // Text `size` pixels high whose middle height is at `y`, aligned about `x`; false when there is no font.
    bool text(float x, float y, float size, const std::string& words, platform::Color colour,
              platform::TextAlign align = platform::TextAlign::Left);
    float textWidth(float size, const std::string& words) const;
    // A sketch's items drawn into the box whose top-left corner is at (left, top), `width` by `height`
    // pixels.
    void sketch(const std::vector<platform::SketchItem>& items, float left, float top, float width,
                float height, platform::Vec2 sketchSize);

    bool writePng(const std::string& path, std::string& error) const;
    // The PNG file's bytes, for the browser's share or download.
    std::vector<std::uint8_t> png() const;

    bool hasFont() const;

  private:
    void blend(int x, int y, platform::Color colour, float coverage);
    struct Font;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::unique_ptr<Font> font_;
};

}  // namespace render
