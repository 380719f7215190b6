#include "platform/widgets.h"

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
    value = std::clamp(value, minimum, std::max(minimum, maximum));
    if (value == value_) {
        return;
    }
    value_ = value;
    if (onValueChanged) {
        onValueChanged(value_);
    }
}

void Slider::setValueSilently(float value) { value_ = std::clamp(value, minimum, std::max(minimum, maximum)); }

float Slider::valueAt(Vec2 position) const {
    const Rect rect = screenRect();
    if (rect.width <= 0) {
        return value_;
    }
    const float fraction = std::clamp((position.x - rect.x) / rect.width, 0.0f, 1.0f);
    return minimum + (maximum - minimum) * fraction;
}

}  // namespace platform
