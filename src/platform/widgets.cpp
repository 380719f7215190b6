#include "platform/widgets.h"

#include <cmath>

#include <algorithm>

#include "platform/runtime.h"

namespace platform {

Rect Widget::placedOn(float screenWidth) const {
    const float extra = screenWidth - kLayoutWidth;
    Anchor chosen = anchor;
    if (chosen == Anchor::Automatic) {
        const float centre = rect.x + rect.width * 0.5f;
        if (rect.width >= kLayoutWidth * 0.9f) {
            chosen = Anchor::Stretch;
        } else if (centre < kLayoutWidth / 3.0f) {
            chosen = Anchor::Left;
        } else if (centre > kLayoutWidth * 2.0f / 3.0f) {
            chosen = Anchor::Right;
        } else {
            chosen = Anchor::Center;
        }
    }
    Rect placed = rect;
    switch (chosen) {
        case Anchor::Automatic:
        case Anchor::Left:
            break;
        case Anchor::Center:
            placed.x += extra * 0.5f;
            break;
        case Anchor::Right:
            placed.x += extra;
            break;
        case Anchor::Stretch:
            placed.width = std::max(0.0f, rect.width + extra);
            break;
    }
    return placed;
}

Rect Widget::screenRect() const { return placedOn(runtime().screenSize().x); }

bool Widget::shown() const { return !gameObject().destroyed() && gameObject().activeInHierarchy(); }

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
    // The knob's rim is drawn a little outside its radius: keep that inside too.
    layout.knobRadius = std::min(rect.height * 0.42f, rect.width * 0.25f);
    const float inset = layout.knobRadius * 1.06f;
    layout.trackLeft = rect.x + inset;
    layout.trackRight = std::max(layout.trackLeft, rect.x + rect.width - inset);
    layout.middle = rect.y + rect.height * 0.5f;
    layout.trackHalfThickness = std::max(2.0f, rect.height * 0.14f);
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
