#pragma once
// Widgets are components of scene objects; a widget is shown while its object is
// active. The runtime hit-tests them for pointer input (headless too), and the
// renderer only draws them. Rectangles are in logical screen units (1280x720
// landscape), origin bottom-left, y up; later widgets lie on top of earlier ones,
// and a widget of a higher layer on top of every widget of a lower one.
// The logical screen is 720 high and as wide as the display's aspect makes it
// (up to 1680 at 21:9); narrower than 16:9 it is 1280 wide and taller (960 at
// 4:3). Each widget keeps its place on the 1280x720 layout, and its anchors say
// how it follows a wider or a taller screen.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    Vec2 center() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// The screen scenes lay their widgets out on.
inline constexpr float kLayoutWidth = 1280.0f;
inline constexpr float kLayoutHeight = 720.0f;
// A widget this close to an edge of the layout belongs to that edge (the HUD).
inline constexpr float kEdgeMargin = 64.0f;
// The smallest side of anything a finger presses, and the least room between two
// of them: 44 and 8 CSS px on the smallest phone held sideways (390 px high), with
// a little to spare.
inline constexpr float kSmallestTarget = 84.0f;
inline constexpr float kTargetGap = 15.0f;

// How a widget follows a screen wider (or, vertically, taller) than the layout.
// Automatic: Stretch for one nearly as long as the screen; for a small one (up to
// a third of the layout) the edge it lies within kEdgeMargin of; else the centre.
// So a centred menu stays centred in one piece and the HUD goes to the screen's
// edges and corners.
// (Both list their choices in the same order: automatic, start, middle, end, stretch.)
enum class Anchor {
    Automatic,
    Left,     // keeps its distance from the left edge; also for a widget placed in
              // the current screen's units (a caption over a projected point)
    Center,   // keeps its distance from the centre
    Right,    // keeps its distance from the right edge
    Stretch,  // keeps both distances: grows and shrinks with the screen
};
enum class VerticalAnchor {
    Automatic,
    Bottom,  // keeps its distance from the bottom edge (screen units as they are)
    Middle,
    Top,
    Stretch,
};

class Widget : public Component {
  public:
    explicit Widget(Rect rect) : rect(rect) {}
    Rect rect;  // on the 1280x720 layout
    Anchor anchor = Anchor::Automatic;
    VerticalAnchor verticalAnchor = VerticalAnchor::Automatic;
    // Where the widget is on a screen of that size in logical units (rect itself at
    // 1280x720). Nothing reaches into `insets` (a notch, rounded corners): what keeps
    // to the left or right edge moves in by that side's inset, and whatever would
    // still reach into one is pushed out of it as little as it takes; a stretched
    // widget (a backdrop) still covers the whole screen.
    Rect placedOn(Vec2 screen, const Insets& insets = {}) const;
    // Where it is on its runtime's screen now: what the pointer and the renderer use.
    Rect screenRect() const;
    // Scene widgets stay at 0; overlays that must cover them (ads) use a higher one.
    int layer = 0;
    // Takes pointer presses; a label does not, so what lies under it still can.
    virtual bool receivesPointer() const { return true; }
    bool shown() const;
};

enum class TextAlign { Left, Center, Right };

class Label : public Widget {
  public:
    Label(Rect rect, std::string text, float fontSize = 32)
        : Widget(rect), text(std::move(text)), fontSize(fontSize) {}
    bool receivesPointer() const override { return false; }
    std::string text;
    float fontSize;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
};

// Pictures are named; the renderer draws each name from code (icons, banners).
class Image : public Widget {
  public:
    Image(Rect rect, std::string picture) : Widget(rect), picture(std::move(picture)) {}
    bool receivesPointer() const override { return blocksPointer; }
    std::string picture;
    Color tint{1, 1, 1, 1};
    bool blocksPointer = false;
};

class Button : public Widget {
  public:
    Button(Rect rect, std::string text, std::function<void()> onClick = {})
        : Widget(rect), text(std::move(text)), onClick(std::move(onClick)) {}
    std::string text;
    std::string picture;  // drawn instead of a plain face when set
    bool interactable = true;
    std::function<void()> onClick;
    float fontSize = 32;
    Color color{0.15f, 0.35f, 0.75f, 0.9f};
    int clickCount = 0;  // presses that ran the handler
    // Runs the handler as a completed press would (when shown and interactable).
    bool click();
};

// Where a slider's parts are drawn, in logical units. The track is inset by the
// knob's radius, so the knob stays inside the slider's rectangle at both ends of
// any range; presses map onto the same track.
struct SliderLayout {
    float trackLeft = 0, trackRight = 0;  // the knob's centre runs between these
    float middle = 0;                     // the track's and the knob's centre line
    float trackHalfThickness = 0;
    float knobRadius = 0;
    float knobX = 0;  // the knob's centre at the present value
    // Everything drawn (track, fill, knob and its rim).
    Rect bounds() const {
        const float half = std::max(knobRadius, trackHalfThickness);
        return Rect{std::min(trackLeft, knobX) - half, middle - half,
                    std::max(trackRight, knobX) - std::min(trackLeft, knobX) + 2 * half, 2 * half};
    }
};

class Slider : public Widget {
  public:
    explicit Slider(Rect rect, std::function<void(float)> onValueChanged = {})
        : Widget(rect), onValueChanged(std::move(onValueChanged)) {}
    float value() const { return value_; }
    // Sets the value (clamped to the range) and calls the handler if it changed.
    void setValue(float value);
    // Sets the value without calling the handler.
    void setValueSilently(float value);
    // The value a press at `position` gives.
    float valueAt(Vec2 position) const;
    // Where the value lies in the range, 0 to 1 (the handle's place).
    float fraction() const { return maximum > minimum ? (value_ - minimum) / (maximum - minimum) : 0.0f; }
    SliderLayout layout() const;
    // The range: 0 to 1 unless a scene gives another (a gauge may read up to 2).
    float minimum = 0;
    float maximum = 1;
    bool interactable = true;
    std::function<void(float)> onValueChanged;

  private:
    float value_ = 0;
};

// A picture made of lines, boxes, discs and words, in the widget's own units:
// (0, 0) its bottom-left corner, (rect.width, rect.height) its top-right, y up.
// Charts are drawn this way, so the screen and a saved picture draw the same items.
struct SketchItem {
    enum class Kind { Line, Box, Disc, Ring, Text };
    Kind kind = Kind::Line;
    Vec2 from{0.0f};   // a line's start, a box's lower-left corner, a disc's centre, a text's anchor point
    Vec2 to{0.0f};     // a line's end, a box's upper-right corner
    float size = 2;    // a line's or ring's width, a disc's radius, a text's height
    float radius = 0;  // a ring's
    Color color;
    std::string text;
    TextAlign align = TextAlign::Left;  // a text's, about `from` (its middle height)
};

class Sketch : public Widget {
  public:
    explicit Sketch(Rect rect) : Widget(rect) {}
    bool receivesPointer() const override { return false; }
    std::vector<SketchItem> items;
};

// A surface that reports begin-drag, drag and end-drag to the behaviours on its object.
class DragSurface : public Widget {
  public:
    explicit DragSurface(Rect rect) : Widget(rect) {}
    // Pointer travel, in logical units, before a press becomes a drag.
    float dragThreshold = 2.0f;
};

}  // namespace platform
