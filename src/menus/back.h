#pragma once
// The result screens "win" and "loss": they record a tournament match's result,
// celebrate a won final, and lead back to the menu or the schedule.
#include <string>

#include "match/match_result.h"
#include "platform/behaviour.h"

namespace game {

class Back : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Back> instance;
    platform::GameObject* woon = nullptr;  // shown after a won tournament final

    void onStart() override;
    void onSceneLoaded(const std::string& sceneName) override;

    void Menu();
    void Maime();
};

}  // namespace game
