#include "match/intermediari.h"

#include <string>

#include "match/over.h"
#include "match/score.h"
#include "platform/runtime.h"

namespace game {

void Intermediari::onStart() {
    Src = gameObject().getComponent<platform::Label>();
}

void Intermediari::onFrame() {
    if (Over::bals) {
        bb = Aiscore::scorevalue + 1;
        if (Src) {
            Src->text = std::to_string(bb) + "  runs needed to win";
        }
    }
    if (Over::bat) {
        bb = score::scorevalue + 1;
        if (Src) {
            Src->text = "  Opponent needed " + std::to_string(bb) + " to win";
        }
    }
}

void Intermediari::Tobat() {
    runtime().loadScene("batting");
}

void Intermediari::Tobal() {
    runtime().loadScene("balling");
}

}  // namespace game
