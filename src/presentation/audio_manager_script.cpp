/*
 * Plays the two effects through sources looked up once in onStart; until then, or when a holder or
 * its source is missing, the pointer is null and the matching play method does nothing.
 */
#include "presentation/audio_manager_script.h"

namespace game {

platform::InstanceSlot<AudioManagerScript> AudioManagerScript::instance;

void AudioManagerScript::onCreate() {
    instance = this;
}

void AudioManagerScript::onStart() {
    bounceAudioSource =
        bounceAudioHolder ? bounceAudioHolder->getComponent<platform::AudioSource>() : nullptr;
    batHitAudioSource =
        batHitAudioHolder ? batHitAudioHolder->getComponent<platform::AudioSource>() : nullptr;
}

void AudioManagerScript::PlayBounceAudio() {
    if (bounceAudioSource) {
        bounceAudioSource->play();
    }
}

void AudioManagerScript::PlayBatHitAudio() {
    if (batHitAudioSource) {
        batHitAudioSource->play();
    }
}

}  // namespace game
