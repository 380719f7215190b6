#include "platform/widgets.h"

#include <cmath>

#include <algorithm>

namespace platform {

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
