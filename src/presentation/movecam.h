#pragma once
// The follow camera at the side of the ground: it keeps turning to the ball and
// narrows its view on it while play is live. `stp` freezes the zoom, `zout`
// widens it again, and each reset puts the camera at a random side.
#include "platform/behaviour.h"
#include "platform/camera.h"

namespace game {

class Movecam : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Movecam> instance;

    // Degrees of field of view per frame, whatever the frame time.
    static constexpr float kZoomStep = 0.8f;
    static constexpr float kNarrowest = 8.8f;
    static constexpr float kWidest = 60.0f;
    // The camera's x at each reset: the left or the right of the ground.
    static constexpr float kSideX = 17.0f;
    // A ball lower than this is looked at from a little above it.
    static constexpr float kLookHeight = 1.0f;
    static constexpr float kLowLookHeight = 1.05f;

    // The least height of ground, in units, the view keeps around the ball, so the
    // fielder going to it stays in the picture; 0 lets the zoom run to its narrowest.
    float minimumSpan = 0;
    // A ball in the air widens the view further: this much span per unit of height,
    // so the ground it will come down on stays in the picture.
    float spanPerHeight = 0;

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
    void onFrame() override;
    void Resercam();
    void FollowBall();
    // The narrowest view that keeps `minimumSpan` (and the lofted ball's ground) in the picture.
    float narrowestView() const;

  private:
    float startY = 0;
    float post = 0;
    float Strz = 0;
};

}  // namespace game
