#pragma once
// The tournament's entry: continue the saved tournament, or start a new one.
#include "platform/behaviour.h"

namespace game {

class Newcreate : public platform::Behaviour {
  public:
    platform::GameObject* con = nullptr;          // the Continue button
    platform::GameObject* selectpanel = nullptr;  // colours of the new tournament

    void onFrame() override;

    void Continue();
    void Newgame();
};

// The tournament's colour and innings length.
class cupteams : public platform::Behaviour {
  public:
    static platform::InstanceSlot<cupteams> instance;
    platform::GameObject* overs = nullptr;  // the innings lengths

    void onStart() override;

    void REd() { pickTeam(0); }
    void Blue() { pickTeam(1); }
    void Green() { pickTeam(2); }
    void White() { pickTeam(3); }
    void Black() { pickTeam(4); }
    void Yellow() { pickTeam(5); }
    void Two() { pickOvers(2); }
    void Five() { pickOvers(5); }
    void Ten() { pickOvers(10); }

  private:
    void pickTeam(int index);
    void pickOvers(int overs);
};

}  // namespace game
