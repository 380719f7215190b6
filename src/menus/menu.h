#pragma once
// The main menu's buttons: a quick match, the tournament, the help screens and
// quitting; entering the main menu clears the last match's totals.
#include "platform/behaviour.h"

namespace game {

class menu : public platform::Behaviour {
  public:
    void onSceneLoaded(const std::string& sceneName) override;

    void Play();
    void Champion();
    void Tut();
    void doExitGame();
};

}  // namespace game
