#include "menus/tosss.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"
#include "platform/runtime.h"

namespace game {

int Tosss::which = 0;
bool Tosss::tossWon = false;

void Tosss::onStart() {
    val = 0;
    what = 0;
    spinning_ = false;
    if (coin) {
        coin->gameObject().setActive(false);
    }
}

void Tosss::Heads() {
    val = 1;
    Tos();
}

void Tosss::Tails() {
    val = 2;
    Tos();
}

void Tosss::Tos() {
    if (spinning_) {
        return;
    }
    // The coin is weighted: a draw of 0 or 2 is tails, so heads comes up one toss in three.
    const int draw = platform::random().integer(0, 3);
    what = draw == 0 ? 2 : draw;
    if (callButtons) {
        callButtons->setActive(false);
    }
    if (!coin) {
        land();
        return;
    }
    spinning_ = true;
    spun_ = 0;
    coin->gameObject().setActive(true);
    placeCoin(0);
}

std::string Tosss::resultWords() const {
    return std::string("It's ") + (what == 1 ? "heads" : "tails") + ". " +
           (what == val ? "You won the toss!" : "You lost the toss.");
}

void Tosss::onFrame() {
    if (!spinning_) {
        return;
    }
    spun_ += time().deltaTime();
    if (spun_ >= kSpinSeconds) {
        land();
        return;
    }
    placeCoin(spun_ / kSpinSeconds);
}

void Tosss::placeCoin(float progress) {
    // Up and down in an arc, turning over and over: its width is the face's cosine, and the
    // face shown is the one towards the player; it comes to rest on the face drawn.
    constexpr float kTurns = 6.5f;
    const float angle = progress * kTurns * 2.0f * 3.14159265f;
    const float across = std::abs(std::cos(angle));
    const bool headsUp = std::cos(angle) >= 0 ? what == 1 : what != 1;
    const float size = 150.0f - 40.0f * progress;
    const float rise = 260.0f * 4.0f * progress * (1.0f - progress);
    const float centreY = 230.0f + 210.0f * progress + rise * 0.5f;
    coin->picture = headsUp ? "coin-heads" : "coin-tails";
    coin->rect = platform::Rect{640.0f - size * 0.5f * std::max(across, 0.08f), centreY - size * 0.5f,
                                size * std::max(across, 0.08f), size};
}

void Tosss::Land() {
    if (spinning_) {
        land();
    }
}

void Tosss::land() {
    spinning_ = false;
    if (coin) {
        coin->picture = what == 1 ? "coin-heads" : "coin-tails";
        coin->rect = platform::Rect{590, 445, 100, 100};
    }
    const std::string words = resultWords();
    for (platform::Label* text : {wonText, lossText}) {
        if (text) {
            text->text = words;
        }
    }
    platform::GameObject* panel = what == val ? won : loss;
    if (panel) {
        panel->setActive(true);
    }
}

void Tosss::Batt() {
    which = 1;
    tossWon = what != 0 && what == val;
    runtime().loadScene("batting");
}

void Tosss::Ball() {
    which = 2;
    tossWon = what != 0 && what == val;
    runtime().loadScene("balling");
}

}  // namespace game
