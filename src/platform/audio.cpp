/*
 * Gives each source its own id, the key by which the runtime's audio output keeps what it plays. A
 * source stops its id when it is destroyed or goes inactive.
 */
#include "platform/audio.h"

#include "platform/runtime.h"

namespace platform {

namespace {
int nextSourceId = 1;
}

void SilentAudio::play(int sourceId, const std::string& clip, float /*volume*/, bool loop) {
    countPlay(clip);
    if (loop) {
        playing_[sourceId] = clip;
    } else {
        // A clip that does not loop is only counted, and ends any loop this source had.
        playing_.erase(sourceId);
    }
}

AudioSource::AudioSource(std::string clip, float volume, bool loop)
    : clip(std::move(clip)), volume(volume), loop(loop), id_(nextSourceId++) {}

AudioSource::~AudioSource() {
    runtime().audio().stop(id_);
}

void AudioSource::play() {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    ++plays_;
    runtime().audio().play(id_, clip, volume, loop);
}

void AudioSource::stop() {
    runtime().audio().stop(id_);
}

bool AudioSource::isPlaying() const {
    return runtime().audio().isPlaying(id_);
}

void AudioSource::onActivityChanged(bool active) {
    if (!active) {
        stop();
    }
}

}  // namespace platform
