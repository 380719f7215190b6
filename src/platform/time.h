#pragma once
// The game clock: frame time, the fixed physics step and the global time scale.

namespace platform {

class Time {
  public:
    // Step time of the current hook: the physics step inside physics ticks and
    // physics events, the scaled frame time elsewhere.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : frameDelta_; }
    float unscaledDeltaTime() const { return unscaledFrameDelta_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0.0005f ? seconds : 0.0005f; }
    // Scaled game time since start, in seconds.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    // The frame clock that timed routines wait on (scaled, advanced once per frame).
    double frameTime() const { return time_; }
    // Global factor on game time: 0 stops physics steps, animation and routine waits.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Longest frame time taken into account; a slower frame is slowed down in
    // game time instead of running a burst of physics steps.
    static constexpr float kMaximumFrameTime = 0.1f;
    static constexpr int kMaximumStepsPerFrame = 10;

  private:
    friend class Runtime;
    float frameDelta_ = 0;
    float unscaledFrameDelta_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    double time_ = 0;
    double fixedTime_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace platform
