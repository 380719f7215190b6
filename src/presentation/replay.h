#pragma once
// Instant replays in both innings. While someone watches, every delivery is
// recorded from the run-up on (the poses of everything drawn, thirty times a
// second); a boundary or a wicket is played again at once, slowed, from a
// side-on broadcast camera, under a REPLAY tag, and the Replay control plays the
// last ball again on demand. A tap (not on a control) skips it; the next run-up ends it. For an lbw
// the umpire's predicted path to the stumps is drawn over it. The match plays on
// underneath untouched: a replay only changes what the picture shows.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/behaviour.h"
#include "platform/replay_picture.h"
#include "platform/widgets.h"

namespace game {

class DeliveredBall;

class ReplayDirector : public platform::Behaviour {
  public:
    // Recorded frames a second, and how much slower than life a replay plays.
    static constexpr float kRecordRate = 30.0f;
    static constexpr float kSlowdown = 0.5f;
    // A boundary's or a wicket's replay: from this long before the release (the
    // bowler's last strides) to this long after the moment itself.
    static constexpr float kBeforeRelease = 0.7f;
    static constexpr float kAfterMoment = 1.2f;
    // The longest stretch of play a replay shows (the latest part of it).
    static constexpr float kLongestClip = 4.5f;
    // Recorded without anyone watching too (the tests); in a game only frames someone sees are.
    static bool recordsUnseen;

    DeliveredBall* ball = nullptr;
    platform::GameObject* tag = nullptr;           // the REPLAY tag, shown while one plays
    platform::GameObject* replayButton = nullptr;  // the Replay control, shown between balls
    // The side-on camera: this far square of the pitch, this high.
    float cameraSide = 44.0f;
    float cameraHeight = 5.0f;

    bool playing() const { return playing_; }
    // What the replay on show is of ("six", "wicket, bowled", "the last ball"); empty when none.
    const std::string& showing() const { return what_; }
    // The recorded frames of the delivery being recorded or the last one recorded.
    int recordedFrames() const { return static_cast<int>(frames_.size()); }
    // The recorded frame on the screen now (-1 when none).
    int shownFrame() const { return playing_ ? shownFrame_ : -1; }
    const platform::ReplayPicture& picture() const { return picture_; }

    // The Replay control: the last delivery again, whole.
    void PlayLast();
    void Skip();

    void onStart() override;
    void onFrame() override;

  private:
    struct Frame {
        float at = 0;  // seconds since the recording began
        std::unordered_map<std::uint64_t, platform::ReplayPicture::Pose> changed;  // from the first frame
    };
    bool pressOnAControl() const;
    void beginRecording();
    void record();
    void start(float from, float to, const std::string& what);
    void stop();
    void showFrame();
    platform::Vec3 ballAt(const Frame& frame) const;

    bool recording_ = false;
    bool released_ = false;
    float recordedFor_ = 0;
    float sinceRecord_ = 0;
    float releasedAt_ = 0;
    std::unordered_map<std::uint64_t, platform::ReplayPicture::Pose> first_;
    std::vector<Frame> frames_;
    std::uint64_t ballSerial_ = 0;

    // A moment worth replaying was seen on this delivery, at this time of the recording.
    bool momentSeen_ = false;
    float momentAt_ = 0;
    std::string moment_;
    bool lbw_ = false;
    long lbwCount_ = 0;

    bool playing_ = false;
    bool startedThisFrame_ = false;  // the press that asked for it is no skip
    std::string what_;
    float playFrom_ = 0, playTo_ = 0, playhead_ = 0;
    int shownFrame_ = -1;
    bool runUp_ = false;
    platform::Vec3 lookingAt_{0.0f};
    platform::ReplayPicture picture_;
};

}  // namespace game
