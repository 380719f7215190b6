#pragma once
// The umpire's dismissal desk of both innings scenes: it counts a raised
// dismissal once per delivery, declares the ball dead to the fielders, signals
// "out" through the umpire camera and then resets the delivery. It also carries
// the innings flag by which the umpiring tells the two scenes apart.
#include <string>

#include "platform/animation.h"
#include "platform/behaviour.h"

namespace game {

class feildset;

// How a batsman is out; the first raise of a delivery names it.
enum class Dismissal { None, Bowled, Caught, CaughtBehind, RunOut, Lbw, Stumped };

class Wicketnoball : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Wicketnoball> instance;

    static constexpr double kSignalSeconds = 2.0;
    // The phone's buzz at a wicket.
    static constexpr int kBuzzMilliseconds = 120;

    // A dismissal has been raised for the current delivery.
    bool wicket = false;
    // How, while `wicket` is raised: the first raise of the delivery decides, so a
    // slip's catch stays a catch when the ball reaches the keeper's gloves after.
    Dismissal how = Dismissal::None;
    std::string byFielder;                 // the catcher's place, for a catch
    platform::GameObject* wick = nullptr;  // the dismissal indicator
    bool noball = false;
    platform::Animator* ump = nullptr;  // the umpire's, with the bool "out"
    // 1 from the frame the delivery is settled here until the fielder's `Tre` clears it.
    int offf = 0;
    platform::GameObject* camump = nullptr;  // the umpire camera
    platform::GameObject* stad = nullptr;
    // True in the scene "batting", false in "balling"; written by the boundary judge.
    bool balorbat = false;
    int countwick = 0;
    feildset* fm = nullptr;

    // Raises the dismissal for this delivery (the judges of every kind call this).
    void Raise(Dismissal kind, const std::string& fielder = "");

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // A reset of the delivery (by whoever settled it) ends this desk's part in it.
    void endDelivery();

    // The signal, 2 s after the dismissal is counted.
    platform::Routine Waitthreesec();
    // The reset, 2 s after the signal.
    platform::Routine Waitthree();

  private:
    unsigned long resetsAtWicket_ = 0;
};

}  // namespace game
