/*
 * Stores each choice in static fields, which outlast this scene, and uses it to open the next
 * panel; the innings length comes last and leads to the toss.
 */
#include "menus/selectmenu.h"

#include "match/transfervalue.h"
#include "platform/runtime.h"

namespace game {

platform::InstanceSlot<Selectmenu> Selectmenu::instance;
int Selectmenu::team = 0;
int Selectmenu::team2 = 0;

void Selectmenu::onStart() {
    instance = this;
}

void Selectmenu::pickOwn(int index) {
    team = index;
    if (opte) {
        opte->setActive(true);
    }
}

void Selectmenu::pickOpponent(int index) {
    team2 = index;
    if (overs) {
        overs->setActive(true);
    }
}

void Selectmenu::pickOvers(int chosen) {
    Transfervalue::overss = chosen;
    runtime().loadScene("TOSS");
}

}  // namespace game
