#pragma once
// The quick-match screen: the player's colour, then the opponent's, then the
// innings length, each panel shown once the one before it has been answered.
#include "platform/behaviour.h"

namespace game {

class Selectmenu : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Selectmenu> instance;
    // Team indices (0 red, 1 blue, 2 green, 3 white, 4 black, 5 yellow) of the
    // player's and the computer's side; they keep the last choice across matches.
    static int team;
    static int team2;

    platform::GameObject* opte = nullptr;   // the opponent's colours
    platform::GameObject* overs = nullptr;  // the innings lengths

    void onStart() override;

    void REd() { pickOwn(0); }
    void Blue() { pickOwn(1); }
    void Green() { pickOwn(2); }
    void White() { pickOwn(3); }
    void Black() { pickOwn(4); }
    void Yellow() { pickOwn(5); }
    void REd2() { pickOpponent(0); }
    void Blue2() { pickOpponent(1); }
    void Green2() { pickOpponent(2); }
    void White2() { pickOpponent(3); }
    void Black2() { pickOpponent(4); }
    void Yellow2() { pickOpponent(5); }
    void Two() { pickOvers(2); }
    void Five() { pickOvers(5); }
    void Ten() { pickOvers(10); }

  private:
    void pickOwn(int index);
    void pickOpponent(int index);
    void pickOvers(int overs);
};

}  // namespace game
