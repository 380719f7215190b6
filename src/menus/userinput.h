#pragma once
// "Play now": the quickest way into a match. The reduced setup on the main menu: red or blue
// for the player's side (the computer takes the other), then the innings length, then the toss.
#include "platform/behaviour.h"

namespace game {

class Userinput : public platform::Behaviour {
  public:
    // 0 after `REd`, 1 after `Blue`.
    static int team;

    platform::GameObject* secpanel = nullptr;  // the two colours
    platform::GameObject* contibut = nullptr;  // "More choices": the full quick-match screen
    platform::GameObject* overs = nullptr;     // the innings lengths
    platform::GameObject* fstpanel = nullptr;
    platform::GameObject* thpanel = nullptr;

    // Opens the reduced setup.
    void New();
    // Closes it again (its Back button).
    void Close();
    void REd() { pickTeam(0); }
    void Blue() { pickTeam(1); }
    void Two() { pickOvers(2); }
    void Five() { pickOvers(5); }
    void Ten() { pickOvers(10); }

  private:
    void pickTeam(int index);
    void pickOvers(int chosen);
};

}  // namespace game
