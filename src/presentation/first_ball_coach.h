#pragma once
// The first-ball coach: an overlay says what to do, and the first ball waits
// until the player has read it ("Got it"); then, until his first stroke that
// connects, a cue marks the moment to swipe as the ball comes within reach.
// Understood (the overlay dismissed or a stroke connected), it goes for good: a
// small file in the data directory, beside the save, says so.
#include <string>

#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class FirstBallCoach : public platform::Behaviour {
  public:
    static platform::InstanceSlot<FirstBallCoach> instance;
    // The file in the data directory that says the coach has been understood.
    static constexpr const char* kUnderstoodFile = "coach.done";
    // Understood in this run of the program (also when there is no data directory).
    static bool understoodThisRun;
    // Whether the file is read and written: a player's game in a window does;
    // the bot, the tests and the benchmarks leave the player's data alone.
    static bool remembersAcrossRuns;

    platform::GameObject* overlay = nullptr;  // the panel with its text and its "Got it" button
    platform::GameObject* cue = nullptr;      // "Swipe now!", while the ball is within reach
    platform::Transform* ball = nullptr;
    // The stretch of the ball's path, along z, over which the cue shows.
    float cueFromZ = 9.0f;
    float cueToZ = 18.0f;

    // Whether the coach has been understood, in this run or an earlier one.
    static bool understood();
    // For any coach: whether the file that says it was understood exists (when
    // coaches remember across runs), and writing that file.
    static bool understoodBefore(const char* file);
    static void rememberUnderstood(const char* file);
    // The player has read it: the overlay goes now and in every later run; the cue
    // still marks this run's balls until a stroke connects.
    void Understood();
    // A coach's overlay is over the play, in either innings: no delivery starts under it.
    static bool coversPlay();

    void onCreate() override;
    void onFrame() override;

  private:
    bool active_ = false;
};

}  // namespace game
