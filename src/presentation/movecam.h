#pragma once
// The follow camera at the side of the ground. Its zoom on the ball comes with
// the cameras; here it is put back at a random side for each delivery.
#include "platform/behaviour.h"
#include "platform/camera.h"

namespace game {

class Movecam : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Movecam> instance;

    float zoomspeed = 25;
    platform::GameObject* ball = nullptr;
    platform::Camera* cams = nullptr;
    platform::Transform* all = nullptr;
    bool stp = false;
    bool zout = false;
    platform::Vec3 startPosition{0.0f};
    float distance = 0;
    float speed = 0;

    void onStart() override;
    void Resercam();

  private:
    float startY = 0;
    float post = 0;
    float Strz = 0;
};

}  // namespace game
