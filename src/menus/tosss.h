#pragma once
// The toss screen: the player calls, the coin falls, and the player's choice of
// batting or bowling first becomes the match order.
#include <string>

#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class Tosss : public platform::Behaviour {
  public:
    // 1: the player bats first; 2: the player bowls first; 3: the first innings is over.
    static int which;
    // The player won the last toss (set as he chooses to bat or bowl), for the record of the match.
    static bool tossWon;

    int val = 0;   // the call: 1 heads, 2 tails
    int what = 0;  // the coin: 1 heads, 2 tails
    platform::GameObject* loss = nullptr;
    platform::GameObject* won = nullptr;
    // Heads and Tails: hidden once the coin is tossed, so a lost toss cannot be called again.
    platform::GameObject* callButtons = nullptr;
    // The coin that spins up and lands (a tap on it lands it at once), and the words on each
    // result panel.
    platform::Button* coin = nullptr;
    platform::Label* wonText = nullptr;
    platform::Label* lossText = nullptr;

    // From the call to the coin at rest.
    static constexpr float kSpinSeconds = 1.6f;

    void onStart() override;
    void onFrame() override;

    // The coin is in the air.
    bool spinning() const { return spinning_; }
    // Lands the coin now.
    void Land();
    // "It's tails. You won the toss!"
    std::string resultWords() const;

    void Heads();
    void Tails();
    void Tos();
    void Batt();
    void Ball();

  private:
    void placeCoin(float progress);
    void land();

    bool spinning_ = false;
    float spun_ = 0;
};

}  // namespace game
