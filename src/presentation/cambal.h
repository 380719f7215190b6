#pragma once
// The delivery camera: it glides to a raised view behind the bowler as the
// run-up starts and goes back to its rest place at each reset. The glide and the
// hand-over to the second camera come with the match cameras.
#include "platform/behaviour.h"
#include "platform/camera.h"

namespace game {

class Cambal : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Cambal> instance;

    platform::Camera* Came = nullptr;
    bool yes = false;
    platform::Vec3 startPosition{0.0f};
    platform::Vec3 zoomedViewPosition{0.0f};
    float interpolationValue = 0;
    platform::GameObject* ball = nullptr;
    platform::Transform* all = nullptr;
    int cont = 0;
    float distance = 0;
    float speed = 0;
    float startY = 0;
    platform::Quat start{1, 0, 0, 0};
    platform::Transform* bant = nullptr;

    void onStart() override;
    void ResetCamera();
};

}  // namespace game
