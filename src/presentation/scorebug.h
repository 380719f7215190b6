#pragma once
// The scorebug: the strip in the top-left corner of both innings that tells the
// match the way a broadcast does. Both sides' short names, the score and overs,
// the run rate, in a chase what is still needed from the balls left and the rate
// it asks, and this over ball by ball; the striker's and the bowler's figures
// (`PlayersLine`) have their rows in it too.
// Everything it shows is read from the scorecard, so it cannot disagree with it.
#include <array>
#include <string>
#include <vector>

#include "match/scorecard.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

// What a chase asks at this moment.
struct ChaseFigures {
    int target = 0;
    int needed = 0;     // runs still to get (0 once the target is reached)
    int ballsLeft = 0;  // legal balls still to come
    // Runs an over the rest of the chase asks; 0 when nothing is needed, and the
    // runs needed times six when no ball is left (the chase is lost).
    float requiredRate = 0;
};
ChaseFigures chaseFigures(int target, int runs, int ballsBowled, int inningsBalls);

// Runs an over: "8.50", and "0.00" before a ball is bowled.
std::string rateText(float runsPerOver);
float runRate(int runs, int balls);

// "BLK": the three letters a strip has room for, for team index 0..5.
std::string teamShortName(int index);
platform::Color teamBadgeColour(int index);

// One delivery of this over as the strip writes it: ".", "1", "4", "W", "wd".
std::string overBallText(const BallRecord& ball);
// The deliveries of the over the last delivery belongs to.
std::vector<const BallRecord*> thisOver(const InningsCard& card);

class Scorebug : public platform::Behaviour {
  public:
    static constexpr int kOverBoxes = 9;

    // The labels and backgrounds the scene gives it (any may be missing).
    platform::Label* battingName = nullptr;
    platform::Image* battingBadge = nullptr;
    platform::Label* overs = nullptr;
    platform::Label* opponent = nullptr;
    platform::Label* rate = nullptr;
    platform::Label* chase = nullptr;
    platform::Label* requiredRate = nullptr;
    platform::Image* backing = nullptr;
    std::array<platform::Label*, kOverBoxes> overBalls{};
    std::array<platform::Image*, kOverBoxes> overBoxes{};

    // Set by the scene: the team indices of the side batting and the side bowling.
    int battingTeam = 0;
    int bowlingTeam = 1;

    // Whether the innings in play is a chase, and its target and length in balls.
    bool chasing() const { return target_ > 0; }
    int target() const { return target_; }

    void onStart() override;
    void onFrame() override;

  private:
    int target_ = 0;
    int inningsBalls_ = 0;
};

}  // namespace game
