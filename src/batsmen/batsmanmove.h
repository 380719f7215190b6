#pragma once
// The striker of both innings scenes: the shot animation chosen by the stroke
// angle, running between the wickets, and crediting the runs at the reset.
#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

class Batsmanmove : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Batsmanmove> instance;

    // Running speed between the wickets, units per second.
    static constexpr float kRunSpeed = 10.0f;
    // Beyond this distance from the striker a struck ball allows a run.
    static constexpr float kRunDistance = 20.0f;
    // A pitching target beyond this z is pitched up to the batsman.
    static constexpr float kPitchedUpZ = 13.5f;

    int cont = 0;
    platform::Transform* creas = nullptr;  // the striker's own crease
    platform::Transform* mark = nullptr;   // the pitching target
    platform::Animator* batting = nullptr;
    platform::Vec3 startp{0.0f};
    platform::Vec3 startpo{0.0f};
    platform::Quat start{1, 0, 0, 0};
    bool ran = false;
    platform::Transform* crease = nullptr;  // the crease at the other end
    platform::Transform* bats = nullptr;
    float distance = 0;
    platform::Transform* ba = nullptr;   // the delivered ball
    platform::GameObject* fg = nullptr;  // the run button
    bool airun = false;
    int poi = 0;

    void onStart() override;
    void onFrame() override;

    void Batanim(float dragAngle);
    void Run();
    void Rese();
    void Moveright();
    void Moveleft();
    void CheckDistanceFromBall();

  private:
    void setBool(const char* name, bool value);
    bool flagged() const;
    bool runTowards(const platform::Transform* target, float yaw);
};

}  // namespace game
