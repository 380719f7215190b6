#pragma once
// Keys for a desktop player: each key presses the first of its buttons that is
// shown and can be pressed, just as a tap on it would. A button that is hidden
// (the run button before the ball is far away) makes its key do nothing, and
// so does a paused game.
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace game {

class KeyShortcuts : public platform::Behaviour {
  public:
    struct Binding {
        std::string key;                   // as the input layer names it: "space", "escape", "r"
        std::vector<std::string> buttons;  // object names, the first one shown wins
    };
    std::vector<Binding> bindings;

    void bind(std::string key, std::vector<std::string> buttons);
    void onFrame() override;
};

}  // namespace game
