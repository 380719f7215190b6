#include "menus/audio.h"

#include "platform/audio.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<Audio> Audio::instance;

void Audio::onCreate() {
    if (instance && instance.get() != this) {
        // Going back to a menu scene would otherwise start a second copy of the music.
        runtime().destroy(gameObject());
        return;
    }
    instance = this;
    runtime().keepAcrossLoads(gameObject());
}

void Audio::onStart() {
    if (instance.get() != this) {
        return;
    }
    // Nothing else plays the menus' music: it starts itself.
    if (auto* source = gameObject().getComponent<platform::AudioSource>()) {
        source->play();
    }
}

void Audio::onSceneLoaded(const std::string& sceneName) {
    if (sceneName == "TOSS") {
        runtime().destroy(gameObject());
    }
}

}  // namespace game
