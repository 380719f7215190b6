#include "match/wicketnoball.h"

namespace game {

platform::InstanceSlot<Wicketnoball> Wicketnoball::instance;

void Wicketnoball::onStart() {
    instance = this;
}

}  // namespace game
