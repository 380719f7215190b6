#pragma once
// The two effect sounds of a delivery in an innings scene: the ball's bounce and
// the crack of the bat.
#include "platform/audio.h"
#include "platform/behaviour.h"

namespace game {

class AudioManagerScript : public platform::Behaviour {
  public:
    static platform::InstanceSlot<AudioManagerScript> instance;

    platform::GameObject* bounceAudioHolder = nullptr;
    platform::GameObject* batHitAudioHolder = nullptr;
    platform::AudioSource* bounceAudioSource = nullptr;
    platform::AudioSource* batHitAudioSource = nullptr;

    void onCreate() override;
    void onStart() override;

    void PlayBounceAudio();
    void PlayBatHitAudio();
};

}  // namespace game
