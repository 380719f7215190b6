#pragma once
// The scoreboard in the stands: the batting side, its runs and wickets, the overs
// and, in a chase, the target, as the scorecard has them. It reads the card and
// writes nothing but its own words.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/renderable.h"

namespace game {

class StandsScoreboard : public platform::Behaviour {
  public:
    platform::MeshRenderer* words = nullptr;
    // Makes the words' mesh (the scene gives it: the board's place and its letters).
    std::function<std::shared_ptr<const platform::Mesh>(const std::vector<std::string>&)> write;

    void onStart() override { onFrame(); }
    void onFrame() override;
    // What the board says now, top line first.
    static std::vector<std::string> lines();

  private:
    std::vector<std::string> shown_;
};

}  // namespace game
