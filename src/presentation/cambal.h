#pragma once
// The delivery camera: it glides to a raised view behind the bowler as the
// run-up starts, hands the picture to the second camera once per delivery when
// the watched object leaves its view, and goes back to its rest place at each reset.
#include <functional>

#include "platform/behaviour.h"
#include "platform/camera.h"

namespace game {

class Cambal : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Cambal> instance;

    // The glide's end, on the bowler's side of the pitch.
    static constexpr platform::Vec3 kZoomedView{0.0f, 8.64f, -18.0f};
    // Glide progress per second: the glide takes 1 / 0.6 s.
    static constexpr float kGlideRate = 0.6f;

    platform::Camera* Came = nullptr;
    bool yes = false;
    platform::Vec3 startPosition{0.0f};
    platform::Vec3 zoomedViewPosition{0.0f};
    float interpolationValue = 0;
    platform::GameObject* ball = nullptr;
    platform::Transform* all = nullptr;
    // 1 once the picture has been handed over on this delivery.
    int cont = 0;
    float distance = 0;
    float speed = 0;
    float startY = 0;
    platform::Quat start{1, 0, 0, 0};
    platform::Transform* bant = nullptr;  // the watched object
    // How far inside the frame's edges the watched object must stay, as a fraction
    // of the view: the HUD lies over the edges, so an object under it is lost to
    // the player. 0 hands over only when it leaves the frame.
    float viewMargin = 0;
    // Whether the margin holds yet: until the stroke the ball is the bowler's, and
    // the glide may leave his hand near the frame's edge.
    std::function<bool()> marginApplies;

    void onStart() override;
    void onFrame() override;
    void ResetCamera();
};

}  // namespace game
