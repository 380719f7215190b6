#pragma once
// The striker leaving his crease to a spinner, in both innings: with the bat set
// to loft the ball, he dances down the pitch as it is bowled. If the ball beats
// him, he turns and scrambles back; a keeper who breaks the wicket before he has
// made his ground has him stumped. The keeper asks `Stranded`; the stroke asks
// `DownThePitch` so that the bat meets the ball where he stands.
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace platform {
class Transform;
}

namespace game {

class Batsmanmove;

class StrikerCharge : public platform::Behaviour {
  public:
    static platform::InstanceSlot<StrikerCharge> instance;

    // He goes down the pitch to a spinner only to hit it in the air, and only to
    // one tossed up, pitching this near him: he goes to meet it as it lands.
    static constexpr float kChargeLoft = 20.0f;
    static constexpr float kTossedUpZ = 16.0f;
    // Two or three strides, quickly, while the ball is in the air.
    static constexpr float kChargeDistance = 2.8f;
    static constexpr float kChargeSpeed = 7.0f;
    // Beaten, he needs a moment to see it and turn, then he scrambles back.
    static constexpr double kReactionSeconds = 0.35;
    static constexpr float kRegainSpeed = 4.0f;

    Batsmanmove* striker = nullptr;
    // The volumes that time and allow his stroke (the impact volume, the timing
    // zones): they come down the pitch with him, so he swings at the ball as it
    // reaches him, not as it reaches the crease he has left.
    std::vector<platform::Transform*> swingVolumes;

    // He has left his crease on this delivery.
    bool DownThePitch() const { return charging_; }
    // Out of his ground (beyond a bat's length and a stretch of the crease), beaten.
    bool Stranded() const;
    // How far in front of his guard he meets the ball on this delivery (0 at home):
    // where he stands until he is beaten or strikes it, then kept there.
    float Advance() const;

    void onCreate() override;
    void onPhysics() override;

  private:
    void decide();
    void move(float towardsZ, float speed);
    void carrySwingVolumes(float advance);
    float distanceOut() const;

    bool watching_ = false;  // a delivery is in flight and the charge was decided
    bool charging_ = false;
    bool beaten_ = false;
    double beatenAt_ = 0;
    std::vector<platform::Vec3> volumeHomes_;
    float carried_ = 0;  // how far the swing volumes stand in front of their homes
};

}  // namespace game
