#pragma once
// A fielder of the scene "batting". The chase, the take and the throw come with
// the fielding; here are its per-delivery flags and its return to its place.
#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

class feildset;

class Fielde : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Fielde> instance;

    platform::GameObject* dball = nullptr;
    platform::GameObject* bball = nullptr;
    feildset* fm = nullptr;
    platform::Animator* feild = nullptr;
    bool holder = false;
    bool nik = false;
    int dont = 0;
    platform::GameObject* wicket = nullptr;
    float speed = 0;
    float maxSpeed = 0;
    platform::Transform* ball = nullptr;
    platform::Transform* bowler = nullptr;
    platform::Transform* keep = nullptr;
    platform::Transform* targ = nullptr;
    platform::Transform* tat = nullptr;
    float distance = 0;
    float tdis = 0;
    platform::Vec3 startpos{0.0f};
    bool Reached = false;
    bool react = false;
    bool point = false;
    bool Bfielder = false;
    float startY = 0;
    float startSpeed = 0;
    bool ballInRange = false;
    bool throwToBowler = false;

    void onCreate() override;
    void onStart() override;

    // Clears the fielder's flags and the dismissal flags of the delivery.
    void Tre();
    // Back at its place in the idle pose.
    void ResetField();

  private:
    void setBool(const char* name, bool value);
};

}  // namespace game
