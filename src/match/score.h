#pragma once
// The runs labels of the two innings scenes: `score` in "batting" (the player's
// runs) and `Aiscore` in "balling" (the computer's). Each side's runs in the
// match live in its class-wide `scorevalue`.
#include <string>

#include "match/wicketnoball.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

// The rows in which the two labels differ.
struct PlayerRunsRows {
    // The player's total carries over from the first innings into the chase.
    static constexpr bool clearsRunsAtStart = false;
};
struct ComputerRunsRows {
    static constexpr bool clearsRunsAtStart = true;
};

template <class Rows>
class RunsLabel : public platform::Behaviour {
  public:
    static inline int scorevalue = 0;
    // Kept for the record; nothing in the match flow changes or shows it.
    static inline int wicket = 0;

    platform::Label* scores = nullptr;

    void onStart() override {
        scores = this->gameObject().template getComponent<platform::Label>();
        if constexpr (Rows::clearsRunsAtStart) {
            scorevalue = 0;
        }
    }

    void onFrame() override {
        if (!scores) {
            return;
        }
        const int wickets = Wicketnoball::instance ? Wicketnoball::instance->countwick : 0;
        scores->text = std::to_string(scorevalue) + "/" + std::to_string(wickets);
    }
};

class score : public RunsLabel<PlayerRunsRows> {};
class Aiscore : public RunsLabel<ComputerRunsRows> {};

}  // namespace game
