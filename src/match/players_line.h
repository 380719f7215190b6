#pragma once
// The HUD's names: the striker with his runs and balls, and the bowler of the
// over with his figures ("Fernando 1.2-0-8-1"), from the running innings' card.
#include <string>

#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

struct InningsCard;

class PlayersLine : public platform::Behaviour {
  public:
    platform::Label* striker = nullptr;
    platform::Label* bowler = nullptr;

    void onFrame() override;

    // "Okafor 23 (17)"
    static std::string StrikerText(const InningsCard& card);
    // "Fernando 1.2-0-8-1"; between overs the bowler about to bowl, "Fernando to bowl".
    static std::string BowlerText(const InningsCard& card);
    // "1.2-0-8-1": overs, maidens, runs, wickets.
    static std::string Figures(const InningsCard& card, int bowler);
};

}  // namespace game
