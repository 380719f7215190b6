#pragma once
// The captain's choice in "balling": before each over the player picks its bowler
// from his five. The computer's choice for the situation is chosen already, so a
// player who only taps Bowl bowls on with it; a bowler who bowled the last over,
// or has bowled his fifth of the overs, cannot be picked.
#include <array>
#include <string>

#include "match/scorecard.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class BowlerChoice : public platform::Behaviour {
  public:
    platform::GameObject* panel = nullptr;
    std::array<platform::Button*, InningsCard::kBowlers> choices{};

    void onFrame() override;
    // The player taps bowler `bowler`: he bowls the next over, if he may.
    void Choose(int bowler);

    // What a bowler's button says: name, kind and figures, or why he may not bowl.
    static std::string ChoiceText(const InningsCard& card, int bowler);

  private:
    // The over the player has answered for; the panel stays away until the next.
    int answered_ = -1;
};

}  // namespace game
