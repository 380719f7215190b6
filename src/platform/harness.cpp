/*
 * Steps a runtime by frames of a set length and turns a test's actions into queued pointer events
 * and held keys. Input is queued first and step runs after it, so that frame is the one to see it;
 * step also calls the shared watcher after each frame. Named buttons and sliders are pressed at a
 * point on the screen, as a finger would, while pressableWidgets only looks and runs no frame.
 */
#include "platform/harness.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"
#include "platform/widgets.h"

namespace platform {

Harness::Harness(std::uint32_t seed, float frameSeconds) : frameSeconds_(frameSeconds) {
    random().seed(seed);
    debugLog().clear();
}

void Harness::load(const std::string& scene) {
    runtime_.loadScene(scene);
    step();
}

void Harness::step(int frames) {
    const std::function<void(Runtime&)>& watcher = afterEveryFrame();
    for (int i = 0; i < frames; ++i) {
        runtime_.frame(frameSeconds_);
        if (watcher) {
            watcher(runtime_);
        }
    }
}

std::function<void(Runtime&)>& Harness::afterEveryFrame() {
    static std::function<void(Runtime&)> watcher;
    return watcher;
}

int Harness::framesIn(float seconds) const {
    // Frames of no time still count as frames at the usual rate, so a wait always ends;
    // a count too large for an int, or of no seconds at all, is cut to what fits.
    const double frame = frameSeconds_ > 0 && std::isfinite(frameSeconds_) ? frameSeconds_ : 1.0 / 60.0;
    // Rounds to the nearest frame: at 1/60 s, 0.5 s makes 30 frames and 0.005 s, under half a
    // frame, makes none.
    const double frames = std::floor(static_cast<double>(seconds) / frame + 0.5);
    // Negated so that NaN gives 0 too. The cap below is tested before the cast, as a double beyond
    // int's range must not be converted.
    if (!(frames > 0)) {
        return 0;
    }
    return frames >= kMostFrames ? kMostFrames : static_cast<int>(frames);
}

void Harness::runFor(float seconds) {
    step(framesIn(seconds));
}

bool Harness::runUntil(const std::function<bool()>& condition, float seconds) {
    if (condition()) {
        return true;
    }
    // The condition was already checked once, so a time that makes no frames still gets an answer.
    const int frames = framesIn(seconds);
    for (int i = 0; i < frames; ++i) {
        step();
        if (condition()) {
            return true;
        }
    }
    return false;
}

void Harness::pointerDown(Vec2 position, int finger) {
    runtime_.input().queuePointer({PointerPhase::Down, position, finger});
    step();
}

void Harness::pointerMove(Vec2 position, int finger) {
    runtime_.input().queuePointer({PointerPhase::Move, position, finger});
    step();
}

void Harness::pointerUp(Vec2 position, int finger) {
    runtime_.input().queuePointer({PointerPhase::Up, position, finger});
    step();
}

void Harness::pressKey(const std::string& key) {
    runtime_.input().setKeyHeld(key, true);
    step();
    // Released only after the step, so the frame run above finds the key held.
    runtime_.input().setKeyHeld(key, false);
}

void Harness::swipe(Vec2 from, Vec2 to, int moves, bool release) {
    pointerDown(from);
    for (int i = 1; i <= moves; ++i) {
        // Counts from 1 so the last move lands on `to`: six moves from x 0 to 60 stop at 10, 20
        // and so on to 60. With `moves` 0 the press is followed directly by the release.
        pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    }
    if (release) {
        pointerUp(to);
    }
}

namespace {
// Takes the first match in the runtime's order; a shown object of that name without a W is passed
// over and the search goes on.
template <class W>
W* shownWidget(Runtime& runtime, std::string_view name) {
    for (GameObject* object : runtime.objects()) {
        if (object->name() == name && object->activeInHierarchy()) {
            if (W* widget = object->getComponent<W>()) {
                return widget;
            }
        }
    }
    return nullptr;
}
}  // namespace

bool Harness::pressButton(std::string_view name) {
    Button* button = shownWidget<Button>(runtime_, name);
    if (!button) {
        return false;
    }
    // Counted by the runtime: the press may load a scene that takes the button with it.
    const long before = runtime_.clicksHandled();
    const Vec2 center = button->screenRect().center();
    // Down and up are queued together, so one frame handles the whole tap.
    runtime_.input().queuePointer({PointerPhase::Down, center, 0});
    runtime_.input().queuePointer({PointerPhase::Up, center, 0});
    step();
    return runtime_.clicksHandled() > before;
}

bool Harness::setSlider(std::string_view name, float value) {
    Slider* slider = shownWidget<Slider>(runtime_, name);
    if (!slider || !slider->interactable) {
        return false;
    }
    const SliderLayout track = slider->layout();
    const float span = slider->maximum - slider->minimum;
    // On a slider from 0 to 10, 2.5 gives 0.25 of the track and 12 is held to 1. An empty range
    // presses the left end.
    const float fraction = span > 0 ? std::clamp((value - slider->minimum) / span, 0.0f, 1.0f) : 0.0f;
    const Vec2 point(track.trackLeft + (track.trackRight - track.trackLeft) * fraction, track.middle);
    // With another widget on top at that point, nothing is queued and no frame runs.
    if (runtime_.widgetAt(point) != slider) {
        return false;
    }
    runtime_.input().queuePointer({PointerPhase::Down, point, 0});
    runtime_.input().queuePointer({PointerPhase::Up, point, 0});
    step();
    return true;
}

}  // namespace platform

namespace platform {

std::vector<Harness::PressableWidget> Harness::pressableWidgets() const {
    std::vector<PressableWidget> found;
    for (GameObject* object : runtime_.objects()) {
        if (!object->activeInHierarchy() || object->destroyed()) {
            continue;
        }
        // An object with several widgets can give several entries, which then share name and
        // serial.
        for (Widget* widget : object->getComponents<Widget>()) {
            PressableWidget entry{object->name(), object->serial(), PressableWidget::Kind::button,
                                  widget->screenRect()};
            if (auto* button = dynamic_cast<Button*>(widget)) {
                if (!button->interactable) {
                    continue;
                }
            } else if (auto* slider = dynamic_cast<Slider*>(widget)) {
                if (!slider->interactable) {
                    continue;
                }
                entry.kind = PressableWidget::Kind::slider;
            } else if (dynamic_cast<DragSurface*>(widget)) {
                entry.kind = PressableWidget::Kind::dragSurface;
            } else {
                continue;
            }
            if (runtime_.widgetAt(widget->screenRect().center()) == widget) {
                found.push_back(std::move(entry));
            }
        }
    }
    return found;
}

}  // namespace platform
