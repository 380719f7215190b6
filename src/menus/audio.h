#pragma once
// The menus' music: carried from screen to screen until the toss, where the
// match sounds take over.
#include "platform/behaviour.h"

namespace game {

class Audio : public platform::Behaviour {
  public:
    // The copy that is playing; a later copy (a menu scene entered again) removes itself.
    static platform::InstanceSlot<Audio> instance;

    void onCreate() override;
    void onStart() override;
    void onSceneLoaded(const std::string& sceneName) override;
};

}  // namespace game
