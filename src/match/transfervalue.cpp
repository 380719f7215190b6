#include "match/transfervalue.h"

namespace game {

platform::InstanceSlot<Transfervalue> Transfervalue::instance;
int Transfervalue::nbn = 0;
int Transfervalue::overss = 0;

void Transfervalue::onStart() {
    instance = this;
    // An innings scene reads the length in its first frame, before any frame tick.
    Apply();
}

void Transfervalue::onFrame() {
    Apply();
}

void Transfervalue::Apply() {
    if (overss > 0) {
        nbn = overss;
    }
}

}  // namespace game
