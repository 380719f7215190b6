#include "menus/userinput.h"

#include "match/transfervalue.h"
#include "menus/forwarder.h"
#include "menus/selectmenu.h"
#include "platform/runtime.h"

namespace game {

int Userinput::team = 0;

void Userinput::New() {
    // A quick match, whatever was played last.
    if (Forwarder::instance) {
        Forwarder::instance->Cup = false;
    }
    show(secpanel, true);
    show(contibut, true);
    show(overs, false);
}

void Userinput::Close() {
    show(secpanel, false);
}

void Userinput::pickTeam(int index) {
    team = index;
    // The kits read the quick match's colours: the computer plays in the other one.
    Selectmenu::team = index;
    Selectmenu::team2 = 1 - index;
    show(overs, true);
}

void Userinput::pickOvers(int chosen) {
    Transfervalue::overss = chosen;
    runtime().loadScene("TOSS");
}

}  // namespace game
