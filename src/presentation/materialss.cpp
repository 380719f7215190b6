#include "presentation/materialss.h"

#include "menus/forwarder.h"
#include "menus/selectmenu.h"

namespace game {

namespace {

// A scene started without the menus (a test, --scene) has no settings object:
// that is a quick match.
bool tournamentMatch() {
    return Forwarder::instance && Forwarder::instance->Cup;
}

}  // namespace

int PlayerSide::chosenTeam() {
    return tournamentMatch() ? Forwarder::instance->team : Selectmenu::team;
}

int ComputerSide::chosenTeam() {
    return tournamentMatch() ? Forwarder::instance->team2 : Selectmenu::team2;
}

}  // namespace game
