#pragma once
// The result screens "win" and "loss": they record a tournament match's result,
// celebrate a won final, and lead back to the menu or the schedule.
#include <string>

#include "platform/behaviour.h"

namespace game {

class Back : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Back> instance;
    platform::GameObject* woon = nullptr;  // shown after a won tournament final

    void onStart() override;
    void onSceneLoaded(const std::string& sceneName) override;

    void Menu();
    void Maime();
};

// What the result screen says: who won and by how much, both totals and the
// target, and in a tournament the stage of the match.
struct ResultText {
    std::string headline;  // "You won!" / "You lost"
    std::string margin;    // "by 12 runs", "target of 58 reached", ...
    std::string totals;    // both sides' runs, the side that batted first first
    std::string stage;     // "Group match 3 of 5", "Semi-final", "Final"; empty in a quick match
};
ResultText describeResult(bool won);

// The tournament stage of a match `level` (1..7).
std::string stageName(int level);
// The colour's name of a team index.
std::string teamName(int index);

}  // namespace game
