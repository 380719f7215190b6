#pragma once
// The delivered ball of the scene "balling": the player's delivery at the pitch
// marker, the computer's swing when the ball reaches its chosen timing zone, the
// stroke handed over at the crease line, and the reset between deliveries.
#include <vector>

#include "batting/delivered_ball.h"

namespace game {

class BallController : public DeliveredBall {
  public:
    static platform::InstanceSlot<BallController> instance;

    std::vector<platform::GameObject*> tim;  // the timing zones
    int timing = 0;                          // the computer's timing for this delivery, from `Batit`
    float angles = 0;                        // the computer's stroke angle for this delivery
    platform::Slider* slia = nullptr;        // the ball speed while trajectory markers are on
    platform::Animator* ild = nullptr;       // enabled at every reset, disabled by `Slidestop`

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysics() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void onTriggerEnter(platform::Collider& other) override;

    void ThrowBall();
    void HitTheBall(platform::Vec3 hitDirection, float batSpeed);
    void ResetBall();
    void Slidestop();

  protected:
    void swingBeforePads(platform::Vec3 from, platform::Vec3 to, float padShare) override;

  private:
    void switchZones(bool on);
    // The computer's swing as the ball reaches the zone of its timing.
    void swing(const char* tag);
};

}  // namespace game
