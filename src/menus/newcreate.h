#pragma once
// The tournament's entry: continue the saved tournament, or start a new one. A new one replaces
// the saved one only once its colour and length are chosen; until then Back keeps the old one.
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class Newcreate : public platform::Behaviour {
  public:
    platform::GameObject* con = nullptr;           // the Continue button
    platform::GameObject* selectpanel = nullptr;   // colours of the new tournament
    platform::GameObject* replacePanel = nullptr;  // "Start a new tournament? ..." with Yes / No
    platform::Label* replaceText = nullptr;

    void onStart() override;
    void onFrame() override;

    void Continue();
    void Newgame();
    // The answers to the question asked when a tournament is saved.
    void ReplaceYes();
    void ReplaceNo();

    // A tournament was saved when the screen opened.
    bool savedBefore() const { return savedBefore_; }

  private:
    void chooseNew();

    bool savedBefore_ = false;
};

// The tournament's colour and innings length.
class cupteams : public platform::Behaviour {
  public:
    static platform::InstanceSlot<cupteams> instance;
    platform::GameObject* overs = nullptr;  // the innings lengths
    // A new tournament is being chosen (else the length is asked for a continued one).
    bool startingNew = false;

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

    int team_ = -1;
};

}  // namespace game
