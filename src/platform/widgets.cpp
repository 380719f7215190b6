#include "platform/widgets.h"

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
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) {
        return;
    }
    value_ = value;
    if (onValueChanged) {
        onValueChanged(value_);
    }
}

void Slider::setValueSilently(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }

float Slider::valueAt(Vec2 position) const {
    if (rect.width <= 0) {
        return value_;
    }
    return std::clamp((position.x - rect.x) / rect.width, 0.0f, 1.0f);
}

}  // namespace platform
