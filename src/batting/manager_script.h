#pragma once
// The HUD and settings of the scene "batting" (bat speed, loft, trajectory and
// ball-type buttons, the swipe panel) and `OnReset`, which puts the whole field
// back for the next delivery.
#include <string>

#include "match/delivery_reset.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class ManagerScript : public InningsManager {
  public:
    static platform::InstanceSlot<ManagerScript> instance;

    static constexpr float kLoftedElevation = 45.0f;
    static constexpr float kGroundElevation = -1.0f;

    platform::GameObject* batSwipePanel = nullptr;
    platform::GameObject* ballSpeedSlider = nullptr;
    platform::Label* ballSpeedText = nullptr;
    platform::GameObject* batSpeedSlider = nullptr;
    platform::Label* batSpeedText = nullptr;
    platform::GameObject* batElevationSlider = nullptr;
    platform::Label* batElevationText = nullptr;
    platform::Label* ballTypeButtonText = nullptr;
    platform::Label* trajectoryButtonText = nullptr;
    platform::Label* ballBounceAngleText = nullptr;
    float minBatElevationValue = 0;
    float maxBatElevationValue = 0;
    float minInGameBallSpeed = 0;
    float maxInGameBallSpeed = 0;
    float minRealWorldBallSpeed = 0;
    float maxRealWorldBallSpeed = 0;
    float minInGameBatSpeed = 0;
    float maxInGameBatSpeed = 0;
    float minRealWorldBatSpeed = 0;  // km/h
    float maxRealWorldBatSpeed = 0;  // km/h
    float ballSpeedSliderValue = 0;
    float ingameBallSpeed = 0;
    float realWorldBallSpeed = 0;
    float batSpeedSliderValue = 0;
    float ingameBatSpeed = 0;
    float realWorldBatSpeed = 0;
    float batElevationValue = 0;
    platform::Image* ballTypeimage = nullptr;
    std::string str;  // picture of the ground stroke
    std::string rig;  // picture of the lofted stroke
    // 1 lofted, 0 along the ground.
    int loft = 0;
    int ballType = 0;

    void onCreate() override;
    void onStart() override;

    void OnReset() override;
    void EnableBatSwipePanel();
    void ChangeBatSpeed();
    void ChangeBatElevation();
    // Puts the bat at the loft the player chose and shows it, without changing the choice.
    void ApplyBatElevation();
    void ChangeBallSpeed();
    void OnSwitchSide();
    void OnBallTypeButton();
    void OnTrajectoryButton();
    void UpdateDefaultValues();
    float ScaleSpeedToIngame(float speed, float scaleMinTo, float scaleMaxTo, float scaleMinFrom,
                             float scaleMaxFrom);
};

}  // namespace game
