#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/web.h"

namespace platform {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr int kChannels = 24;

// A small generator of its own, so making sounds never moves the game's random draws.
class Noise {
  public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

  private:
    std::uint32_t state_ = 12345u;
};

std::vector<float> bounce(int rate) {
    // A dull thud: a falling low tone and a short knock of noise.
    const int count = rate * 14 / 100;
    std::vector<float> out(static_cast<std::size_t>(count));
    Noise noise;
    float phase = 0, low = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float frequency = 170.0f - 300.0f * t;
        phase += kTwoPi * frequency / static_cast<float>(rate);
        low += (noise.next() - low) * 0.25f;
        out[static_cast<std::size_t>(i)] =
            0.8f * std::sin(phase) * std::exp(-t * 32) + 0.5f * low * std::exp(-t * 60);
    }
    return out;
}

std::vector<float> batHit(int rate) {
    // The crack of willow: a sharp click and two ringing woody partials.
    const int count = rate * 22 / 100;
    std::vector<float> out(static_cast<std::size_t>(count));
    Noise noise;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float click = noise.next() * std::exp(-t * 180);
        const float ring = 0.5f * std::sin(kTwoPi * 1150.0f * t) * std::exp(-t * 28) +
                           0.3f * std::sin(kTwoPi * 2380.0f * t) * std::exp(-t * 40) +
                           0.25f * std::sin(kTwoPi * 620.0f * t) * std::exp(-t * 22);
        out[static_cast<std::size_t>(i)] = 0.75f * click + ring;
    }
    return out;
}

std::vector<float> cheer(int rate) {
    // Many voices: noise shaped into a roar that swells and dies away, with a
    // slow flutter and a few whistles on top.
    const int count = rate * 22 / 10;
    std::vector<float> out(static_cast<std::size_t>(count));
    Noise noise;
    float lowPass = 0, bandLow = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float envelope = std::min(1.0f, t / 0.35f) * std::exp(-std::max(0.0f, t - 0.6f) * 1.8f);
        lowPass += (noise.next() - lowPass) * 0.18f;
        bandLow += (lowPass - bandLow) * 0.05f;
        const float roar = (lowPass - bandLow) * 2.2f;
        const float flutter = 0.8f + 0.2f * std::sin(kTwoPi * 5.5f * t + std::sin(kTwoPi * 0.7f * t) * 3);
        const float whistle =
            t > 0.3f && t < 1.1f ? 0.08f * std::sin(kTwoPi * (1900.0f + 300.0f * std::sin(t * 9)) * t) : 0.0f;
        out[static_cast<std::size_t>(i)] = envelope * (roar * flutter + whistle);
    }
    return out;
}

// Crowd noise: many voices are noise in the band of speech, with a slow unevenness.
std::vector<float> crowdNoise(int count, int rate, std::uint32_t skip) {
    std::vector<float> out(static_cast<std::size_t>(count));
    Noise noise;
    for (std::uint32_t i = 0; i < skip; ++i) {
        noise.next();
    }
    float lowPass = 0, bandLow = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        lowPass += (noise.next() - lowPass) * 0.15f;
        bandLow += (lowPass - bandLow) * 0.04f;
        const float unevenness =
            0.85f + 0.15f * std::sin(kTwoPi * 0.9f * t + std::sin(kTwoPi * 0.23f * t) * 2);
        out[static_cast<std::size_t>(i)] = (lowPass - bandLow) * 2.4f * unevenness;
    }
    return out;
}

std::vector<float> murmur(int rate) {
    // Four seconds of a full ground talking, its end faded into its start so it loops without a seam.
    const int count = rate * 4;
    const int overlap = rate * 3 / 10;
    std::vector<float> body = crowdNoise(count + overlap, rate, 0);
    std::vector<float> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        float sample = body[static_cast<std::size_t>(i)];
        if (i < overlap) {
            const float blend = static_cast<float>(i) / static_cast<float>(overlap);
            sample = sample * blend + body[static_cast<std::size_t>(count + i)] * (1 - blend);
        }
        out[static_cast<std::size_t>(i)] = 0.55f * sample;
    }
    return out;
}

std::vector<float> swell(int rate) {
    // The ground rising as the bowler runs in, and falling away after the ball.
    const int count = rate * 3;
    std::vector<float> out = crowdNoise(count, rate, 977);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float envelope = std::min(1.0f, t / 1.8f) * std::min(1.0f, (3.0f - t) / 0.8f);
        out[static_cast<std::size_t>(i)] *= 0.9f * envelope * envelope;
    }
    return out;
}

std::vector<float> groan(int rate) {
    // "Ooh": voices on a falling vowel over the crowd's noise, quick to rise and slow to fade.
    const int count = rate * 16 / 10;
    std::vector<float> out = crowdNoise(count, rate, 4241);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float envelope = std::min(1.0f, t / 0.15f) * std::exp(-std::max(0.0f, t - 0.3f) * 2.2f);
        phase += kTwoPi * (330.0f - 90.0f * t) / static_cast<float>(rate);
        const float vowel =
            0.25f * std::sin(phase) + 0.12f * std::sin(2 * phase) + 0.06f * std::sin(3 * phase);
        out[static_cast<std::size_t>(i)] = envelope * (0.8f * out[static_cast<std::size_t>(i)] + vowel);
    }
    return out;
}

std::vector<float> menuLoop(int rate) {
    // Four bars of a light tune at 112 beats a minute: a plucked arpeggio over a
    // soft bass, made to loop without a seam (it starts and ends on silence).
    const float beat = 60.0f / 112.0f;
    const int beats = 16;
    const int count = static_cast<int>(beat * beats * static_cast<float>(rate));
    std::vector<float> out(static_cast<std::size_t>(count), 0.0f);
    // Chords: C, A minor, F, G; each bar an up-and-down arpeggio of eighth notes.
    const float chords[4][4] = {{261.6f, 329.6f, 392.0f, 523.3f},
                                {220.0f, 261.6f, 329.6f, 440.0f},
                                {174.6f, 220.0f, 261.6f, 349.2f},
                                {196.0f, 246.9f, 293.7f, 392.0f}};
    const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    const auto addNote = [&](float start, float length, float frequency, float level, float decay) {
        const int first = static_cast<int>(start * static_cast<float>(rate));
        const int last = std::min(count, first + static_cast<int>(length * static_cast<float>(rate)));
        // The tone turns as a phasor and the decay falls by one factor a sample:
        // no sine or exponential per sample, so the loop is made in a few milliseconds.
        const double turn = static_cast<double>(kTwoPi) * frequency / rate;
        const double turnCos = std::cos(turn), turnSin = std::sin(turn);
        const double fall = std::exp(-static_cast<double>(decay) / rate);
        double re = 1.0, im = 0.0, envelope = 1.0;
        for (int i = first; i < last; ++i) {
            const float t = static_cast<float>(i - first) / static_cast<float>(rate);
            const float attack = std::min(1.0f, t / 0.005f);
            const float tail =
                std::min(1.0f, static_cast<float>(last - i) / (0.01f * static_cast<float>(rate)));
            // sin(2x) = 2 sin(x) cos(x): the octave above comes with the fundamental.
            const double tone = im + 0.3 * 2.0 * im * re;
            out[static_cast<std::size_t>(i)] += static_cast<float>(level * attack * tail * envelope * tone);
            const double nextRe = re * turnCos - im * turnSin;
            im = re * turnSin + im * turnCos;
            re = nextRe;
            envelope *= fall;
        }
    };
    for (int bar = 0; bar < 4; ++bar) {
        for (int step = 0; step < 8; ++step) {
            const float start = (static_cast<float>(bar) * 4 + static_cast<float>(step) * 0.5f) * beat;
            addNote(start, beat * 0.5f, chords[bar][order[step]] * 2, 0.16f, 7.0f);
        }
        addNote(static_cast<float>(bar) * 4 * beat, beat * 3.9f, chords[bar][0] * 0.5f, 0.2f, 1.2f);
    }
    return out;
}

}  // namespace

const std::vector<std::string>& synthesisedClipNames() {
    static const std::vector<std::string> names = {kBounceClip, kBatHitClip, kCheerClip, kMenuClip,
                                                   kMurmurClip, kSwellClip,  kGroanClip};
    return names;
}

std::vector<std::int16_t> synthesiseClip(const std::string& name, int rate) {
    std::vector<float> samples;
    if (name == kBounceClip) {
        samples = bounce(rate);
    } else if (name == kBatHitClip) {
        samples = batHit(rate);
    } else if (name == kCheerClip) {
        samples = cheer(rate);
    } else if (name == kMenuClip) {
        samples = menuLoop(rate);
    } else if (name == kMurmurClip) {
        samples = murmur(rate);
    } else if (name == kSwellClip) {
        samples = swell(rate);
    } else if (name == kGroanClip) {
        samples = groan(rate);
    }
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 30000.0f);
    }
    return out;
}

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& error) {
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    if (!audio->prepare(error)) {
        return nullptr;
    }
    return audio;
}

bool SdlAudio::prepare(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    audioStarted_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        return false;
    }
    mixerOpen_ = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) {
        error = Mix_GetError();
        return false;
    }
    rate_ = frequency;
    Mix_AllocateChannels(kChannels);
    sourceOnChannel_.assign(kChannels, 0);
    format_ = format;
    channels_ = channels;
    return true;
}

// Each clip is made the first time it is played, then kept: a scene that never
// plays the menu's loop never pays for it, and nothing is made before the first frame.
const SdlAudio::Clip* SdlAudio::clipFor(const std::string& name) {
    auto found = clips_.find(name);
    if (found != clips_.end()) {
        return found->second.chunk ? &found->second : nullptr;
    }
    const auto& names = synthesisedClipNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        return nullptr;
    }
    Clip& clip = clips_[name];  // kept even if it fails, so a failure is not retried every play
    const std::vector<std::int16_t> mono = synthesiseClip(name, rate_);
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, rate_, static_cast<Uint16>(format_),
                          static_cast<Uint8>(channels_), rate_) < 0) {
        return nullptr;
    }
    const std::size_t bytes = mono.size() * sizeof(std::int16_t);
    convert.len = static_cast<int>(bytes);
    clip.data.assign(bytes * static_cast<std::size_t>(std::max(convert.len_mult, 1)), 0);
    std::memcpy(clip.data.data(), mono.data(), bytes);
    convert.buf = clip.data.data();
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        clip.data.clear();
        return nullptr;
    }
    clip.data.resize(static_cast<std::size_t>(convert.needed ? convert.len_cvt : convert.len));
    clip.chunk = Mix_QuickLoad_RAW(clip.data.data(), static_cast<Uint32>(clip.data.size()));
    return clip.chunk ? &clip : nullptr;
}

SdlAudio::~SdlAudio() {
    if (mixerOpen_) {
        Mix_HaltChannel(-1);
    }
    for (auto& [name, clip] : clips_) {
        if (clip.chunk) {
            Mix_FreeChunk(clip.chunk);
        }
    }
    if (mixerOpen_) {
        Mix_CloseAudio();
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int SdlAudio::channelFor(int sourceId) {
    auto found = channelOfSource_.find(sourceId);
    if (found != channelOfSource_.end() &&
        sourceOnChannel_[static_cast<std::size_t>(found->second)] == sourceId) {
        return found->second;
    }
    // A new source takes a free channel, else the next one round the ring.
    int channel = -1;
    for (int i = 0; i < kChannels; ++i) {
        const int candidate = (nextChannel_ + i) % kChannels;
        if (!Mix_Playing(candidate)) {
            channel = candidate;
            break;
        }
    }
    if (channel < 0) {
        channel = nextChannel_ % kChannels;
    }
    nextChannel_ = (channel + 1) % kChannels;
    const int previous = sourceOnChannel_[static_cast<std::size_t>(channel)];
    if (previous != 0) {
        channelOfSource_.erase(previous);
    }
    sourceOnChannel_[static_cast<std::size_t>(channel)] = sourceId;
    channelOfSource_[sourceId] = channel;
    return channel;
}

void SdlAudio::play(int sourceId, const std::string& clip, float volume, bool loop) {
    countPlay(clip);
    const Clip* prepared = clipFor(clip);
    if (!prepared) {
        stop(sourceId);
        return;
    }
    if (!loop && !web::soundRunning()) {
        // A one-off sound held back now would play late, together with every other one.
        return;
    }
    const int channel = channelFor(sourceId);
    channelVolume_.resize(static_cast<std::size_t>(kChannels), MIX_MAX_VOLUME);
    channelVolume_[static_cast<std::size_t>(channel)] =
        static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
    Mix_Volume(channel, muted() ? 0 : channelVolume_[static_cast<std::size_t>(channel)]);
    // Playing on the source's own channel cuts its last sound: a source restarts.
    Mix_PlayChannel(channel, prepared->chunk, loop ? -1 : 0);
}

void SdlAudio::onMutedChanged() {
    if (!mixerOpen_) {
        return;
    }
    channelVolume_.resize(static_cast<std::size_t>(kChannels), MIX_MAX_VOLUME);
    for (int channel = 0; channel < kChannels; ++channel) {
        Mix_Volume(channel, muted() ? 0 : channelVolume_[static_cast<std::size_t>(channel)]);
    }
}

void SdlAudio::stop(int sourceId) {
    auto found = channelOfSource_.find(sourceId);
    if (found != channelOfSource_.end() &&
        sourceOnChannel_[static_cast<std::size_t>(found->second)] == sourceId) {
        Mix_HaltChannel(found->second);
    }
}

bool SdlAudio::isPlaying(int sourceId) const {
    auto found = channelOfSource_.find(sourceId);
    return found != channelOfSource_.end() &&
           sourceOnChannel_[static_cast<std::size_t>(found->second)] == sourceId &&
           Mix_Playing(found->second) != 0;
}

}  // namespace platform
