#pragma once
// The dismissal banner says how the batsman is out: "BOWLED", "CAUGHT",
// "CAUGHT BEHIND", "RUN OUT", "LBW" or "STUMPED", as the umpire's desk recorded the first call of
// the delivery. It watches the one wicket banner every judge shows, and names it
// as it appears.
#include <string>

#include "match/wicketnoball.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class DismissalBanner : public platform::Behaviour {
  public:
    platform::Image* banner = nullptr;  // the shared wicket banner
    platform::Label* names = nullptr;   // under it: who is out, how and to whom, with his score

    // "Okafor c Mensah b Fernando (long off) 23 (17)", from the card's last wicket.
    static std::string NamesOfLastWicket();

    // The picture for the way the wicket fell.
    static const char* pictureFor(Dismissal how);

    void onFrame() override;
    // Also before each step: the banner may appear in a physics contact, and it
    // should be named before it is first drawn.
    void onPhysics() override { onFrame(); }

  private:
    bool named_ = false;
};

}  // namespace game
