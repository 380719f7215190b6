/*
 * Paints shapes and text into a buffer of RGBA bytes and encodes it as PNG. Each shape works out
 * how much of a pixel it covers and hands that to blend, which drops pixels outside the picture
 * and mixes the colour over what is there, so the order of calls decides what lies on top. The
 * constructor fills the background and loads the font; without a font shapes still draw, while
 * text draws nothing and measures zero. Sketches are mapped from their own units, y up, onto the
 * same shape calls.
 */
#include "render/canvas.h"

#ifdef __EMSCRIPTEN__
// The browser build has no libstb: the font rasteriser is compiled here, once.
#define STB_TRUETYPE_IMPLEMENTATION
#endif
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/storage.h"

namespace render {

namespace {

// The game's one face (the browser build ships it, cut to the same plain ASCII).
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// The font info keeps pointing into the file's bytes, so they must stay unchanged and in place for
// as long as the info is used.
struct Canvas::Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ready = false;
};

Canvas::Canvas(int width, int height, platform::Color background)
    : width_(std::max(1, width)), height_(std::max(1, height)), font_(std::make_unique<Font>()) {
    // Both sides are at least 1 by now, even for a zero or negative request, so the buffer always
    // holds a pixel.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = static_cast<std::uint8_t>(clamp01(background.r) * 255);
        pixels_[i + 1] = static_cast<std::uint8_t>(clamp01(background.g) * 255);
        pixels_[i + 2] = static_cast<std::uint8_t>(clamp01(background.b) * 255);
        pixels_[i + 3] = 255;
    }
    std::ifstream file(kFontFile, std::ios::binary);
    font_->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An unreadable file leaves no bytes, and the empty test must come first so that the font
    // calls never look into an empty buffer.
    font_->ready =
        !font_->bytes.empty() && stbtt_InitFont(&font_->info, font_->bytes.data(),
                                                stbtt_GetFontOffsetForIndex(font_->bytes.data(), 0)) != 0;
}

// Defined here because destroying the font pointer needs the full Font type, which the header only
// declares.
Canvas::~Canvas() = default;

bool Canvas::hasFont() const {
    return font_->ready;
}

// Mixes by the colour's own alpha times the coverage: white at half coverage over black gives
// 127.5, rounded to 128. The pixel's alpha byte is not touched, so it keeps the 255 the
// constructor wrote and the picture stays opaque.
void Canvas::blend(int x, int y, platform::Color colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const float alpha = clamp01(colour.a * coverage);
    if (alpha <= 0) {
        return;
    }
    std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)) *
                                   4];
    const float source[3] = {clamp01(colour.r) * 255, clamp01(colour.g) * 255, clamp01(colour.b) * 255};
    for (int channel = 0; channel < 3; ++channel) {
        pixel[channel] =
            static_cast<std::uint8_t>(std::lround(pixel[channel] * (1 - alpha) + source[channel] * alpha));
    }
}

// Takes its corners in either order and rounds outward to whole pixels without soft edges: 1.2 to
// 3.5 fills columns 1, 2 and 3. With a translucent colour, two boxes meeting inside a pixel both
// tint it.
void Canvas::box(float left, float top, float right, float bottom, platform::Color colour) {
    const int x0 = static_cast<int>(std::floor(std::min(left, right)));
    const int x1 = static_cast<int>(std::ceil(std::max(left, right)));
    const int y0 = static_cast<int>(std::floor(std::min(top, bottom)));
    const int y1 = static_cast<int>(std::ceil(std::max(top, bottom)));
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
            blend(x, y, colour, 1);
        }
    }
}

// Distance is measured from the pixel's centre, hence the added halves, and coverage fades over
// one pixel around the edge: at radius 5 a centre 4.5 away is full, 5 away is half and 5.5 away is
// empty. The loops may run outside the picture, where blend ignores them.
void Canvas::disc(float cx, float cy, float radius, platform::Color colour) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y) {
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            blend(x, y, colour, clamp01(radius + 0.5f - distance));
        }
    }
}

// The radius runs to the middle of the stroke, so radius 10 and width 4 cover distances 8 to 12,
// with the same one-pixel fade on both edges.
void Canvas::ring(float cx, float cy, float radius, float width, platform::Color colour) {
    const float outer = radius + width / 2;
    for (int y = static_cast<int>(cy - outer - 1); y <= static_cast<int>(cy + outer + 1); ++y) {
        for (int x = static_cast<int>(cx - outer - 1); x <= static_cast<int>(cx + outer + 1); ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            blend(x, y, colour, clamp01(width / 2 + 0.5f - std::fabs(distance - radius)));
        }
    }
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, platform::Color colour) {
    // Strokes thinner than a pixel are drawn one pixel wide, so a hairline does not fade away.
    const float half = std::max(0.5f, width / 2);
    const float dx = x1 - x0, dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    const int left = static_cast<int>(std::min(x0, x1) - half - 1),
              right = static_cast<int>(std::max(x0, x1) + half + 1);
    const int top = static_cast<int>(std::min(y0, y1) - half - 1),
              bottom = static_cast<int>(std::max(y0, y1) + half + 1);
    for (int y = std::max(0, top); y <= std::min(height_ - 1, bottom); ++y) {
        for (int x = std::max(0, left); x <= std::min(width_ - 1, right); ++x) {
            const float px = static_cast<float>(x) + 0.5f - x0, py = static_cast<float>(y) + 0.5f - y0;
            // Finds the nearest point of the segment as a share of its length. Clamping it to 0..1
            // gives round ends: on a line from 0 to 10, a pixel at 13 is measured from the end, 3
            // away. A line of no length skips the division and becomes a dot.
            const float along = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f) : 0.0f;
            const float distance = std::hypot(px - along * dx, py - along * dy);
            blend(x, y, colour, clamp01(half + 0.5f - distance));
        }
    }
}

// Adds up the same advances and kerning that text moves its pen by; the two must stay in step or
// centred and right-aligned words would shift. Each byte is taken as one character code, made
// unsigned so that it cannot turn negative.
float Canvas::textWidth(float size, const std::string& words) const {
    if (!font_->ready) {
        return 0;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font_->info, size);
    float width = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_->info, static_cast<unsigned char>(words[i]), &advance, &bearing);
        width += static_cast<float>(advance) * scale;
        if (i + 1 < words.size()) {
            width += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(
                                 &font_->info, static_cast<unsigned char>(words[i]),
                                 static_cast<unsigned char>(words[i + 1])));
        }
    }
    return width;
}

bool Canvas::text(float x, float y, float size, const std::string& words, platform::Color colour,
                  platform::TextAlign align) {
    if (!font_->ready || words.empty()) {
        return font_->ready;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font_->info, size);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
    const float width = textWidth(size, words);
    float pen = align == platform::TextAlign::Center  ? x - width / 2
                : align == platform::TextAlign::Right ? x - width
                                                      : x;
    // The descent is negative, so half the sum centres the letters' full height on y: 20 above and
    // 5 below the baseline put the baseline 7.5 under y, with the text reaching 12.5 either way.
    const float baseline = y + (static_cast<float>(ascent) + static_cast<float>(descent)) * scale / 2;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int codepoint = static_cast<unsigned char>(words[i]);
        int glyphWidth = 0, glyphHeight = 0, offsetX = 0, offsetY = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&font_->info, scale, scale, codepoint, &glyphWidth,
                                                         &glyphHeight, &offsetX, &offsetY);
        // A character with no outline, such as a space, has no bitmap but still moves the pen
        // below.
        if (bitmap) {
            // Only the drawing position is rounded; the pen keeps its fraction, so rounding errors
            // do not add up along the words.
            const int originX = static_cast<int>(std::lround(pen)) + offsetX;
            const int originY = static_cast<int>(std::lround(baseline)) + offsetY;
            for (int row = 0; row < glyphHeight; ++row) {
                for (int column = 0; column < glyphWidth; ++column) {
                    blend(originX + column, originY + row, colour,
                          static_cast<float>(bitmap[row * glyphWidth + column]) / 255.0f);
                }
            }
            stbtt_FreeBitmap(bitmap, nullptr);
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_->info, codepoint, &advance, &bearing);
        pen += static_cast<float>(advance) * scale;
        if (i + 1 < words.size()) {
            pen += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(
                               &font_->info, codepoint, static_cast<unsigned char>(words[i + 1])));
        }
    }
    return true;
}

void Canvas::sketch(const std::vector<platform::SketchItem>& items, float left, float top, float width,
                    float height, platform::Vec2 sketchSize) {
    // The floor of 1 keeps an empty sketch size from dividing by zero.
    const float across = width / std::max(1.0f, sketchSize.x);
    const float up = height / std::max(1.0f, sketchSize.y);
    const auto x = [&](platform::Vec2 point) { return left + point.x * across; };
    // Turns y over: a sketch 50 high drawn 100 high from top 10 puts its y 0 at 110 and its y 50
    // at 10.
    const auto y = [&](platform::Vec2 point) { return top + height - point.y * up; };
    for (const platform::SketchItem& item : items) {
        switch (item.kind) {
            case platform::SketchItem::Kind::Line:
                // Widths, radii and letter sizes follow the horizontal scale alone, so discs and
                // rings stay round even when the two scales differ.
                line(x(item.from), y(item.from), x(item.to), y(item.to), item.size * across, item.color);
                break;
            case platform::SketchItem::Kind::Box:
                box(x(item.from), y(item.to), x(item.to), y(item.from), item.color);
                break;
            case platform::SketchItem::Kind::Disc:
                disc(x(item.from), y(item.from), item.size * across, item.color);
                break;
            case platform::SketchItem::Kind::Ring:
                ring(x(item.from), y(item.from), item.radius * across, item.size * across, item.color);
                break;
            case platform::SketchItem::Kind::Text:
                text(x(item.from), y(item.from), item.size * across, item.text, item.color, item.align);
                break;
        }
    }
}

std::vector<std::uint8_t> Canvas::png() const {
    std::vector<std::uint8_t> bytes;
    // The encoder may deliver its output in pieces, so the callback appends. It captures nothing,
    // as a plain function pointer is required, and gets the vector through the context. If
    // encoding fails the vector stays empty, which writePng reports as an error.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* begin = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), begin, begin + size);
        },
        &bytes, width_, height_, 4, pixels_.data(), width_ * 4);
    return bytes;
}

// The error text is set only when false is returned; on success it keeps whatever it held.
bool Canvas::writePng(const std::string& path, std::string& error) const {
    const std::vector<std::uint8_t> bytes = png();
    if (bytes.empty()) {
        error = "the picture could not be encoded";
        return false;
    }
    // Whole or not at all: a picture is never left half-written.
    if (!platform::saveFileAtomically(path, bytes)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace render
