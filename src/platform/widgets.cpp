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

float Slider::valueAt(Vec2 position) const {
    if (!(rect.width > 0) || !std::isfinite(position.x)) {
        return value_;
    }
    const float fraction = std::clamp((position.x - rect.x) / rect.width, 0.0f, 1.0f);
    return minimum + (maximum - minimum) * fraction;
}

}  // namespace platform
