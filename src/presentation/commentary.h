#pragma once
// Commentary: a line for every ball, made from what the scorecard's record says
// happened (the stroke, how it was timed, where it went and to whom, the runs,
// the dismissal, the state of a chase). The same event is told in several ways;
// which one a ball gets follows from where it stands in the match, never from the
// game's random numbers, so commentary changes nothing of the match and the same
// match is always told the same way.
#include <cstdint>
#include <string>

#include "match/scorecard.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class ReplayDirector;

struct CommentaryFacts {
    const BallRecord* ball = nullptr;
    std::string bowler;  // names as the card has them
    std::string striker;
    std::string outBatter;  // who is out, for a wicket
    // The timing zone the stroke was graded in ("perfect", "good", "nice", "early", "late"); empty when not
    // graded.
    std::string timing;
    // A chase: the target, and the figures after this ball (0 target: no chase).
    int target = 0;
    int runsAfter = 0;
    int ballsAfter = 0;  // legal balls bowled after this ball
    int inningsBalls = 0;
    int wicketsAfter = 0;
    // Picks the wording; different values tell the same event differently.
    std::uint32_t variant = 0;
};

// One line for one ball.
std::string commentaryLine(const CommentaryFacts& facts);

// Where a stroke on `bearing` (the record's degrees) went, in a commentator's words.
std::string strokeDirection(float bearing, std::uint32_t variant);

class Commentary {
  public:
    // The line for delivery `index` of innings `number`, as the record has it now.
    static std::string LineFor(int number, int index);
    // The ball in play was graded in a timing zone (its tag); kept with its delivery.
    static void NoteTiming(const std::string& zoneTag);
    // The grade noted for a delivery, or "".
    static std::string TimingOf(int number, int index);
};

// Shows each ball's line briefly on screen, low in the middle, once the ball is settled.
class CommentaryCaption : public platform::Behaviour {
  public:
    static constexpr float kShowSeconds = 4.5f;

    platform::Label* label = nullptr;
    platform::GameObject* backing = nullptr;
    // The line waits while a replay plays: the replay's tag takes its place.
    const ReplayDirector* replays = nullptr;

    // The line on show ("" when none).
    const std::string& shownLine() const { return shown_; }

    void onStart() override;
    void onFrame() override;

  private:
    int cardNumber_ = -1;
    std::size_t told_ = 0;  // deliveries of the card whose lines have been told
    bool inDelivery_ = false;
    std::string shown_;
    float shownFor_ = 0;
};

}  // namespace game
