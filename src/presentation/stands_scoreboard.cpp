/*
 * Turns the innings being played into three lines of text and has the board's mesh made again only
 * on a frame where those lines differ from the ones last drawn.
 */
#include "presentation/stands_scoreboard.h"

#include <algorithm>
#include <cctype>

#include "match/match_result.h"
#include "match/scorecard.h"
#include "menus/forwarder.h"
#include "menus/selectmenu.h"

namespace game {

namespace {

std::string capitals(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::toupper(letter)); });
    return text;
}

}  // namespace

std::vector<std::string> StandsScoreboard::lines() {
    const InningsCard* card = Scorecard::current();
    if (!card) {
        return {"WELCOME", "", ""};
    }
    const bool cup = Forwarder::instance && Forwarder::instance->Cup;
    const int own = cup ? Forwarder::instance->team : Selectmenu::team;
    const int other = cup ? Forwarder::instance->team2 : Selectmenu::team2;
    const std::string side = capitals(teamName(card->playerBats ? own : other));
    std::vector<std::string> said{
        side + " " + std::to_string(card->runs) + "/" + std::to_string(card->wickets),
        "OVERS " + Scorecard::Overs(card->balls), ""};
    const int number = Scorecard::currentNumber();
    const bool chasing = number == Scorecard::kSecond || number == Scorecard::kEliminatorSecond;
    // The target is one more than the innings numbered just before this one made, so 150 there
    // reads TARGET 151. Without that card the third line stays empty.
    if (const InningsCard* first = chasing ? Scorecard::card(number - 1) : nullptr) {
        said[2] = "TARGET " + std::to_string(first->runs + 1);
    }
    return said;
}

void StandsScoreboard::onFrame() {
    if (!words || !write) {
        return;
    }
    std::vector<std::string> now = lines();
    // The lines always number three and the stored list starts empty, so the first frame with both
    // words and write set builds the mesh.
    if (now != shown_) {
        words->mesh = write(now);
        shown_ = std::move(now);
    }
}

}  // namespace game
