#pragma once
// Sound: prepared sources that play a named clip from its start. The output is
// SDL2_mixer in the game; headless runs keep a silent one that only counts.
#include <map>
#include <string>

#include "platform/object.h"

namespace platform {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Plays `clip` on the channel kept for `sourceId`, from its start; a source
    // playing again restarts.
    virtual void play(int sourceId, const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(int sourceId) = 0;
    virtual bool isPlaying(int sourceId) const = 0;
    // Times each clip was started, for tests and the log.
    // Sound switched off by the player: sources still play (and are counted) but are not heard,
    // so music that loops comes back where it is when the sound is switched on again.
    void setMuted(bool muted) {
        if (muted_ != muted) {
            muted_ = muted;
            onMutedChanged();
        }
    }
    bool muted() const { return muted_; }
    int playCount(const std::string& clip) const {
        auto found = plays_.find(clip);
        return found == plays_.end() ? 0 : found->second;
    }

  protected:
    void countPlay(const std::string& clip) { ++plays_[clip]; }
    virtual void onMutedChanged() {}

  private:
    std::map<std::string, int> plays_;
    bool muted_ = false;
};

// Plays nothing; remembers what would be heard.
class SilentAudio : public AudioOutput {
  public:
    void play(int sourceId, const std::string& clip, float volume, bool loop) override;
    void stop(int sourceId) override { playing_.erase(sourceId); }
    bool isPlaying(int sourceId) const override { return playing_.count(sourceId) > 0; }

  private:
    std::map<int, std::string> playing_;
};

class AudioSource : public Component {
  public:
    explicit AudioSource(std::string clip, float volume = 1.0f, bool loop = false);
    ~AudioSource() override;
    void play();
    void stop();
    bool isPlaying() const;
    std::string clip;
    float volume;
    bool loop;
    int playCount() const { return plays_; }
    // The channel the output keeps for this source.
    int sourceId() const { return id_; }

  protected:
    void onActivityChanged(bool active) override;

  private:
    int id_;
    int plays_ = 0;
};

}  // namespace platform
