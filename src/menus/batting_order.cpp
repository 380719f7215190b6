/*
 * Turns taps on the place buttons into swaps of the side's batting order. Tap changes only the
 * selection and the order kept in Squads; onFrame redraws the labels and colours from them, so a
 * swap needs no notice of its own.
 */
#include "menus/batting_order.h"

#include <string>

namespace game {

namespace {

const platform::Color kPicked{0.85f, 0.45f, 0.1f, 0.95f};
const platform::Color kPlace{0.15f, 0.35f, 0.75f, 0.9f};

}  // namespace

void BattingOrder::onStart() {
    team_ = Squads::PlayerTeamNow();
}

void BattingOrder::Open() {
    team_ = Squads::PlayerTeamNow();
    selected_ = -1;
    if (panel) {
        panel->setActive(true);
    }
}

void BattingOrder::Close() {
    selected_ = -1;
    if (panel) {
        panel->setActive(false);
    }
}

void BattingOrder::Tap(int place) {
    if (place < 0 || place >= Squad::kPlayers) {
        return;
    }
    if (selected_ < 0) {
        selected_ = place;
        return;
    }
    // Taps on 2 and then 5 swap those places; a second tap on 2 just drops the pick.
    if (selected_ != place) {
        Squads::SwapInOrder(team_, selected_, place);
    }
    selected_ = -1;
}

void BattingOrder::onFrame() {
    const Squad& squad = Squads::of(team_);
    const auto& order = Squads::battingOrder(team_);
    for (int place = 0; place < Squad::kPlayers; ++place) {
        platform::Button* button = places[static_cast<std::size_t>(place)];
        if (!button) {
            continue;
        }
        // The order holds player indexes: if order[0] is 3, the first button shows players[3] as
        // number 1.
        const Cricketer& player =
            squad.players[static_cast<std::size_t>(order[static_cast<std::size_t>(place)])];
        button->text = std::to_string(place + 1) + ". " + player.fullName() + "  " + Squads::RoleText(player);
        button->color = place == selected_ ? kPicked : kPlace;
    }
}

}  // namespace game
