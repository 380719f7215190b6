#pragma once
// The crowd in both innings, in the synthesised sound (and so under the sound
// setting): a murmur all the time, rising with the bowler's run-up, a cheer for
// a boundary or a wicket, and a groan when the ball beats the bat and passes the
// stumps by a whisker. It only listens to the match; it changes nothing in it.
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace game {

class DeliveredBall;

class CrowdSound : public platform::Behaviour {
  public:
    // Closer than this to the middle stump, sideways, a ball that beats the bat is a near miss.
    static constexpr float kNearMissHalfWidth = 0.4f;

    platform::AudioSource* murmur = nullptr;
    platform::AudioSource* swell = nullptr;
    platform::AudioSource* cheer = nullptr;
    platform::AudioSource* groan = nullptr;
    DeliveredBall* ball = nullptr;
    // Where the ball passes the striker's stumps.
    float stumpsZ = 18.7f;

    void onStart() override;
    void onFrame() override;

  private:
    bool runUp_ = false;
    bool cheered_ = false;
    bool groaned_ = false;
    float lastZ_ = 0;
};

}  // namespace game
