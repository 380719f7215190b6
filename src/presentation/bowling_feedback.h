#pragma once
// What tells the player how his bowling goes, in the scene "balling": a coach
// over his first ball, a word on what each ball came to, and the pitch points of
// his last balls drawn on the pitch, so he sees his line and length.
#include <array>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/renderable.h"
#include "platform/widgets.h"

namespace game {

// Until the player bowls his first ball (or says he has it), an overlay says how.
// Understood, it goes for good: a small file beside the save says so.
class BowlingCoach : public platform::Behaviour {
  public:
    static platform::InstanceSlot<BowlingCoach> instance;
    static constexpr const char* kText =
        "Drag the ring to where the ball should pitch, choose the type and speed, then tap Bowl";
    static constexpr const char* kUnderstoodFile = "bowling-coach.done";
    static bool understoodThisRun;

    platform::GameObject* overlay = nullptr;

    static bool understood();
    void Understood();
    // "Bowl" pressed: the player has read it, and it goes before his run-up starts.
    void BowlPressed();

    void onCreate() override;
    void onFrame() override;

  private:
    bool active_ = false;
};

// One word on each ball: "Dot ball", "Beaten!", "FOUR", "SIX", "Wide", "1 run",
// "2 runs", "3 runs"; nothing for a wicket, which has its banner.
class BallResultWord : public platform::Behaviour {
  public:
    static constexpr float kShowSeconds = 2.0f;

    platform::Label* label = nullptr;

    // What a settled ball reads as; "" for a wicket.
    struct Outcome {
        bool wide = false, four = false, six = false, wicket = false;
        bool swungAndMissed = false;
        int runs = 0;
    };
    static std::string wordFor(const Outcome& outcome);

    const std::string& shownText() const { return shown_; }

    void onCreate() override;
    void onFrame() override;

  private:
    void show(const std::string& text);

    bool inPlay_ = false;
    bool said_ = false;
    int runsBefore_ = 0;
    int wicketsBefore_ = 0;
    std::string shown_;
    float shownFor_ = 0;
};

// The pitch points of the last balls, as marks on the pitch, the newest brightest;
// each is coloured by what the ball came to once it is settled.
class PitchMap : public platform::Behaviour {
  public:
    static constexpr int kBalls = 6;
    // Each mark's own material, recoloured as it ages and as its ball settles.
    std::vector<platform::GameObject*> marks;

    // Where each mark lies, newest first, for tests.
    std::vector<platform::Vec3> shownPoints() const;

    void onCreate() override;
    void onFrame() override;

  private:
    void paint();
    struct Point {
        platform::Vec3 at{0.0f};
        platform::Color color{1, 1, 1, 1};
    };
    std::vector<Point> points_;  // newest first
    bool inPlay_ = false;
    int runsBefore_ = 0;
    int wicketsBefore_ = 0;
};

}  // namespace game
