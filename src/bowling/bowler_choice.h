#pragma once
// The captain's choice in "balling": before each over the player may pick its
// bowler from his five. The computer's choice for the situation is chosen already,
// so a player who only taps Bowl bowls on with it; a bowler who bowled the last
// over, or has bowled his fifth of the overs, cannot be picked.
#include <array>
#include <string>

#include "match/scorecard.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class BowlerChoice : public platform::Behaviour {
  public:
    // Between overs the button names the bowler about to bowl; a tap on it opens the
    // panel of the five, where a tap picks one (or keeps the one chosen).
    platform::Button* opener = nullptr;
    platform::GameObject* panel = nullptr;
    std::array<platform::Button*, InningsCard::kBowlers> choices{};
    platform::Button* keep = nullptr;

    void onFrame() override;
    void Open();
    // Closes the panel, the chosen bowler kept.
    void Keep();
    // The player taps bowler `bowler`: he bowls the next over, if he may.
    void Choose(int bowler);

    // What a bowler's button says: name, kind and figures, or why he may not bowl.
    static std::string ChoiceText(const InningsCard& card, int bowler);

  private:
    bool open_ = false;
};

}  // namespace game
