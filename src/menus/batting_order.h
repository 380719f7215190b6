#pragma once
// The captain's batting order, on the toss screen: his eleven in the order they
// go in; a tap picks one, a tap on another swaps the two. The order holds for his
// colour for the rest of the run.
#include <array>

#include "match/squads.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class BattingOrder : public platform::Behaviour {
  public:
    platform::GameObject* panel = nullptr;
    std::array<platform::Button*, Squad::kPlayers> places{};

    void onStart() override;
    void onFrame() override;
    void Open();
    void Close();
    // A tap on place `place` (0 the first to bat).
    void Tap(int place);

    int team() const { return team_; }
    int selected() const { return selected_; }

  private:
    int team_ = 0;
    int selected_ = -1;
};

}  // namespace game
