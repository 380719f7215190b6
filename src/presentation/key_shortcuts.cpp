/*
 * For each binding whose key reads as pressed, looks up its buttons by name and clicks the first
 * that is found, shown and interactable.
 */
#include "presentation/key_shortcuts.h"

#include "platform/runtime.h"
#include "platform/widgets.h"

namespace game {

void KeyShortcuts::bind(std::string key, std::vector<std::string> buttons) {
    bindings.push_back(Binding{std::move(key), std::move(buttons)});
}

void KeyShortcuts::onFrame() {
    platform::Runtime& runtime = gameObject().runtime();
    // A paused game takes no play keys: the pause panel covers the controls.
    if (runtime.time().timeScale() <= 0) {
        return;
    }
    for (const Binding& binding : bindings) {
        if (!runtime.input().keyPressed(binding.key)) {
            continue;
        }
        for (const std::string& name : binding.buttons) {
            // Looked up at each press, so no pointer is kept between frames; a missing object is
            // passed over.
            platform::GameObject* object = runtime.find(name);
            platform::Button* button = object ? object->getComponent<platform::Button>() : nullptr;
            if (button && button->shown() && button->interactable) {
                button->click();
                // Ends this binding only; later ones, even for the same key, are still tried.
                break;
            }
        }
    }
}

}  // namespace game
