#pragma once
// The ad object, and the guard its two classes share.
#include "platform/runtime.h"

namespace game {

// The one ad object: `Admanager` and `Fulladman` together. A scene that is
// loaded before "TEAMSELECT" first loads (the main menu) makes it; when it is
// loaded again the copy removes itself.
void addAdPlacement(platform::Runtime& runtime);

// Keeps the first copy of a placement class alive through scene loads and
// removes any later copy's object, as the settings object does.
template <class T>
void keepFirstCopy(T& behaviour) {
    if (!T::instance) {
        behaviour.runtime().keepAcrossLoads(behaviour.gameObject());
        T::instance = &behaviour;
    } else if (!(T::instance == &behaviour)) {
        behaviour.runtime().destroy(behaviour.gameObject());
    }
}

}  // namespace game
