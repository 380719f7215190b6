#pragma once
// The control desk of the scene "balling": the ball-speed and bat-speed sliders
// turned into in-game and shown speeds, the ball-type and trajectory buttons,
// the switch of sides, and `OnReset`, which puts the whole scene back for the
// next delivery.
#include <string>

#include "match/delivery_reset.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class Manager : public InningsManager {
  public:
    static platform::InstanceSlot<Manager> instance;

    platform::GameObject* batSwipePanel = nullptr;
    platform::GameObject* ballSpeedSlider = nullptr;
    platform::Label* ballSpeedText = nullptr;
    platform::GameObject* batSpeedSlider = nullptr;
    platform::Label* batSpeedText = nullptr;
    platform::Image* ballTypeimage = nullptr;
    std::string str;  // ball-type pictures: straight,
    std::string rig;  // spinning to +x,
    std::string lef;  // spinning to -x
    platform::Label* trajectoryButtonText = nullptr;
    platform::Label* ballBounceAngleText = nullptr;
    float minInGameBallSpeed = 0;
    float maxInGameBallSpeed = 0;
    float minRealWorldBallSpeed = 0;  // km/h
    float maxRealWorldBallSpeed = 0;  // km/h
    float minInGameBatSpeed = 0;
    float maxInGameBatSpeed = 0;
    float minRealWorldBatSpeed = 0;
    float maxRealWorldBatSpeed = 0;
    float ballSpeedSliderValue = 0;
    float ingameBallSpeed = 0;
    float realWorldBallSpeed = 0;
    float batSpeedSliderValue = 0;
    float ingameBatSpeed = 0;
    float realWorldBatSpeed = 0;
    int ballType = 0;

    void onCreate() override;
    void onStart() override;

    void ChangeBallSpeed();
    void ChangeBatSpeed();
    void OnReset() override;
    void OnSwitchSide();
    void OnBallTypeButton();
    void OnTrajectoryButton();
    void EnableBatSwipePanel();
    void UpdateBallsBounceAngleUI(float angle);
};

}  // namespace game
