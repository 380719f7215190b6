#pragma once
// The tournament schedule: seven match buttons opened one after another, the
// marker of the match just played, and the panels that end the tournament.
#include <array>

#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

class Matches : public platform::Behaviour {
  public:
    // Match 1 to 5, the semi-final, the final.
    platform::Button* on = nullptr;
    platform::Button* tw = nullptr;
    platform::Button* th = nullptr;
    platform::Button* fo = nullptr;
    platform::Button* fiv = nullptr;
    platform::Button* si = nullptr;
    platform::Button* fi = nullptr;
    // Won and lost markers of matches 1 to 5 and the semi-final.
    platform::GameObject* wo = nullptr;
    platform::GameObject* wt = nullptr;
    platform::GameObject* wth = nullptr;
    platform::GameObject* wf = nullptr;
    platform::GameObject* wfi = nullptr;
    platform::GameObject* ws = nullptr;
    platform::GameObject* lo = nullptr;
    platform::GameObject* lt = nullptr;
    platform::GameObject* lth = nullptr;
    platform::GameObject* lf = nullptr;
    platform::GameObject* lfi = nullptr;
    platform::GameObject* ls = nullptr;
    // The player is out of the tournament.
    platform::GameObject* exitpanel = nullptr;
    platform::Label* exitReason = nullptr;  // why the player is out, on the exit panel
    // The final has been won: the tournament is over.
    platform::GameObject* championPanel = nullptr;
    // The tournament so far: colours, length and wins.
    platform::Label* standing = nullptr;

    void onStart() override;
    void onFrame() override;
    void onSceneLoaded(const std::string& sceneName) override;

    void Fstmatch() { startMatch(1, 2.0f); }
    void SEC() { startMatch(2, 4.0f); }
    void TH() { startMatch(3, 6.0f); }
    void FOR() { startMatch(4, 8.0f); }
    void FIV() { startMatch(5, 10.0f); }
    void SEMI() { startMatch(6, 12.0f); }
    void FINAL();
    void lod();
    // From the exit or champion panel: back to the tournament's entry for a new one.
    void NewTournament();

  private:
    std::array<platform::Button*, 7> buttons() const { return {on, tw, th, fo, fiv, si, fi}; }
    void startMatch(int level, float lowestElevation);
};

}  // namespace game
