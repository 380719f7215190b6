#include "fielding/predict.h"

namespace game {

platform::InstanceSlot<Predict> Predict::instance;

void Predict::onStart() {
    instance = this;
    stop = false;
}

void Predict::Reset() {
    targ = 0;
    stop = false;
}

}  // namespace game
