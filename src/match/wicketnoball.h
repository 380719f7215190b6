#pragma once
// The umpire's dismissal desk of both innings scenes: the wicket flag raised by
// a bowled ball or a catch, the innings' wicket count and the innings flag.
// The counting and the umpire's signal come with the umpiring.
#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

class feildset;

class Wicketnoball : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Wicketnoball> instance;

    bool wicket = false;
    platform::GameObject* wick = nullptr;
    bool noball = false;
    platform::Animator* ump = nullptr;
    int offf = 0;
    platform::GameObject* camump = nullptr;
    platform::GameObject* stad = nullptr;
    // True in the scene "batting", false in "balling"; written by the boundary judge.
    bool balorbat = false;
    int countwick = 0;
    feildset* fm = nullptr;

    void onStart() override;
};

}  // namespace game
