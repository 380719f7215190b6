#include "platform/widgets.h"

#include <cmath>

#include <algorithm>

#include "platform/runtime.h"

namespace platform {

namespace {

enum class Follow { Start, Middle, End, Stretch };

// One axis: where [start, start + length) of the layout's `layout` lands on a screen
// `screen` long whose two ends lose `startInset` and `endInset`. With `shiftEdges`
// what keeps to an edge moves in by its inset, all of an edge's group together (a
// notch at the side); then whatever would still reach into an inset is pushed out of
// it, as little as it takes (the home bar below). A stretched widget (a backdrop)
// keeps the whole screen.
void placeAlong(float& start, float& length, float layout, float screen, Follow follow, float startInset,
                float endInset, bool shiftEdges) {
    const float extra = screen - layout;
    switch (follow) {
        case Follow::Start:
            start += shiftEdges ? startInset : 0.0f;
            break;
        case Follow::Middle:
            start += extra * 0.5f;
            break;
        case Follow::End:
            start += extra - (shiftEdges ? endInset : 0.0f);
            break;
        case Follow::Stretch:
            length = std::max(0.0f, length + extra);
            return;
    }
    if (start + length > screen - endInset) {
        start = screen - endInset - length;
    }
    start = std::max(start, startInset);
}

Follow automatically(float start, float length, float layout) {
    if (length >= layout * 0.9f) {
        return Follow::Stretch;
    }
    // A large widget (a menu's panel) holds other widgets: it stays with them, centred.
    if (length > layout / 3.0f) {
        return Follow::Middle;
    }
    if (start < kEdgeMargin) {
        return Follow::Start;
    }
    if (start + length > layout - kEdgeMargin) {
        return Follow::End;
    }
    return Follow::Middle;
}

// Both anchors list their choices in Follow's order, after Automatic.
template <class AnchorKind>
Follow follow(AnchorKind anchor, float start, float length, float layout) {
    if (anchor == AnchorKind::Automatic) {
        return automatically(start, length, layout);
    }
    return static_cast<Follow>(static_cast<int>(anchor) - 1);
}

}  // namespace

Rect Widget::placedOn(Vec2 screen, const Insets& insets) const {
    Rect placed = rect;
    placeAlong(placed.x, placed.width, kLayoutWidth, screen.x,
               follow(anchor, rect.x, rect.width, kLayoutWidth), insets.left, insets.right, true);
    placeAlong(placed.y, placed.height, kLayoutHeight, screen.y,
               follow(verticalAnchor, rect.y, rect.height, kLayoutHeight), insets.bottom, insets.top, false);
    return placed;
}

Rect Widget::screenRect() const {
    return placedOn(runtime().screenSize(), runtime().safeInsets());
}

bool Widget::shown() const {
    return !gameObject().destroyed() && gameObject().activeInHierarchy();
}

bool Button::click() {
    if (!shown() || !interactable) {
        return false;
    }
    ++clickCount;
    if (onClick) {
        onClick();
    }
    return true;
}

void Slider::setValue(float value) {
    // Clamping lets NaN through, and the value feeds the stroke's speed.
    if (std::isnan(value)) {
        return;
    }
    value = std::clamp(value, minimum, std::max(minimum, maximum));
    if (value == value_) {
        return;
    }
    value_ = value;
    if (onValueChanged) {
        onValueChanged(value_);
    }
}

void Slider::setValueSilently(float value) {
    if (!std::isnan(value)) {
        value_ = std::clamp(value, minimum, std::max(minimum, maximum));
    }
}

SliderLayout Slider::layout() const {
    SliderLayout layout;
    const Rect rect = screenRect();
    // A slider taller than this takes presses over all of its height (a finger's
    // size) but is drawn at this height, in its middle.
    constexpr float kDrawnHeight = 40.0f;
    const float drawn = std::min(rect.height, kDrawnHeight);
    // The knob's rim is drawn a little outside its radius: keep that inside too.
    layout.knobRadius = std::min(drawn * 0.42f, rect.width * 0.25f);
    const float inset = layout.knobRadius * 1.06f;
    layout.trackLeft = rect.x + inset;
    layout.trackRight = std::max(layout.trackLeft, rect.x + rect.width - inset);
    layout.middle = rect.y + rect.height * 0.5f;
    layout.trackHalfThickness = std::max(2.0f, drawn * 0.14f);
    const float along = std::clamp(fraction(), 0.0f, 1.0f);
    layout.knobX = layout.trackLeft + (layout.trackRight - layout.trackLeft) * along;
    return layout;
}

float Slider::valueAt(Vec2 position) const {
    const SliderLayout track = layout();
    const float length = track.trackRight - track.trackLeft;
    if (!(length > 0) || !std::isfinite(position.x)) {
        return value_;
    }
    const float fraction = std::clamp((position.x - track.trackLeft) / length, 0.0f, 1.0f);
    return minimum + (maximum - minimum) * fraction;
}

}  // namespace platform
