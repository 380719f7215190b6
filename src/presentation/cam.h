#pragma once
// The hand-over of the delivery camera's picture to the second camera, and back.
#include "platform/behaviour.h"
#include "platform/camera.h"

namespace game {

class Cam : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Cam> instance;

    bool Hit = false;
    // Shown while the main view is in use, hidden during the hand-over.
    platform::GameObject* mann = nullptr;
    platform::Camera* sec = nullptr;

    void onStart() override;
    // Hands the picture to the second camera.
    void Notse();
    // Gives it back to the main view.
    void See();
};

}  // namespace game
