#pragma once
// The pause panel of the innings scenes: stops and restarts the game clock.
#include "platform/behaviour.h"

namespace game {

class Pausescrip : public platform::Behaviour {
  public:
    platform::GameObject* pan = nullptr;  // the pause panel

    void onFrame() override;

    void Paused();
    void Resume();
    void menu();
};

}  // namespace game
