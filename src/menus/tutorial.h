#pragma once
// The help screen: one panel on batting, one on bowling.
#include "platform/behaviour.h"

namespace game {

class Tutorial : public platform::Behaviour {
  public:
    platform::GameObject* bat = nullptr;
    platform::GameObject* ball = nullptr;

    void Battut();
    void Ballut();
    void Back();
    void Mer();
};

}  // namespace game
