#pragma once
// Sound through SDL2_mixer. The game's clips are synthesised the first time each
// is played; no sound files ship. Without a sound device the caller keeps the
// silent output: opening fails softly and says why.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace platform {

// The clip names sound sources may use.
inline constexpr const char* kBounceClip = "bounce";  // ball on the pitch
inline constexpr const char* kBatHitClip = "bathit";  // bat (or stumps) hitting the ball
inline constexpr const char* kCheerClip = "cheer";    // the crowd, for boundaries and wickets
inline constexpr const char* kMenuClip = "menu";      // the menus' light loop
inline constexpr const char* kMurmurClip = "murmur";  // the crowd between balls, a seamless loop
inline constexpr const char* kSwellClip = "swell";    // the crowd rising with the bowler's run-up
inline constexpr const char* kGroanClip = "groan";    // the crowd at a near miss

const std::vector<std::string>& synthesisedClipNames();
// A clip's samples, mono, signed 16-bit at `rate`; empty for an unknown name.
// Deterministic: the same samples every run.
std::vector<std::int16_t> synthesiseClip(const std::string& name, int rate);

class SdlAudio : public AudioOutput {
  public:
    // Opens the default device (or the one SDL_AUDIODRIVER picks); nullptr and the
    // reason in `error` when there is no device.
    static std::unique_ptr<SdlAudio> open(std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(int sourceId, const std::string& clip, float volume, bool loop) override;
    void stop(int sourceId) override;
    bool isPlaying(int sourceId) const override;

    int deviceRate() const { return rate_; }

  protected:
    void onMutedChanged() override;

  private:
    SdlAudio() = default;
    bool prepare(std::string& error);
    int channelFor(int sourceId);

    struct Clip {
        std::vector<std::uint8_t> data;  // in the device's format
        Mix_Chunk* chunk = nullptr;
    };
    const Clip* clipFor(const std::string& name);
    std::map<std::string, Clip> clips_;
    int format_ = 0, channels_ = 0;  // the device's
    std::map<int, int> channelOfSource_;
    std::vector<int> sourceOnChannel_;
    std::vector<int> channelVolume_;  // as the source asked, heard unless muted
    int nextChannel_ = 0;
    int rate_ = 0;
    bool mixerOpen_ = false;
    bool audioStarted_ = false;
};

}  // namespace platform
