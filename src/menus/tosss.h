#pragma once
// The toss screen: the player calls, the coin falls, and the player's choice of
// batting or bowling first becomes the match order.
#include "platform/behaviour.h"

namespace game {

class Tosss : public platform::Behaviour {
  public:
    // 1: the player bats first; 2: the player bowls first; 3: the first innings is over.
    static int which;

    int val = 0;   // the call: 1 heads, 2 tails
    int what = 0;  // the coin: 1 heads, 2 tails
    platform::GameObject* loss = nullptr;
    platform::GameObject* won = nullptr;
    // Heads and Tails: hidden once the coin is tossed, so a lost toss cannot be called again.
    platform::GameObject* callButtons = nullptr;

    void onStart() override;

    void Heads();
    void Tails();
    void Tos();
    void Batt();
    void Ball();
};

}  // namespace game
