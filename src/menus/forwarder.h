#pragma once
// The one settings-and-progress object that lives through every scene load, and the tournament
// save file "player.dat" in the data directory.
#include <optional>

#include "platform/behaviour.h"
#include "platform/nrbf.h"

namespace game {

class Forwarder : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Forwarder> instance;

    bool Cup = false;
    float min = 0;
    int level = 0;
    bool win = false;
    bool loss = false;
    bool ad = false;
    bool check = false;
    int nofw = 0;
    bool conti = false;
    int team = 0;
    int team2 = 0;
    bool disq = false;
    bool final = false;
    int ov = 0;
    // A tournament match has ended (or was abandoned) and its result is not yet in
    // the progress: it is counted once, then cleared.
    bool resultToCount = false;

    // A tournament has seven matches: five group matches, the semi-final, the final.
    static constexpr int kMatches = 7;

    void onCreate() override;
    void onSceneLoaded(const std::string& sceneName) override;

    void Save();
    void SaveTeam();
    void Newgame();
    void load();
    void Idload();
    // Puts a pending tournament result into the progress and saves it; does nothing
    // when none is pending. The schedule calls it as it loads, and so does every way
    // from a finished or abandoned tournament match to the main menu.
    void CountResult();
    // Ends the running tournament match as lost (left through the pause panel).
    void AbandonMatch();

  private:
    // Nothing when there is no file or it is not a record of the game's; a rejected file is logged.
    static std::optional<platform::PlayerRecord> readRecord();
    // A stored record's numbers inside the ranges the game gives them: a hand-edited
    // or damaged file can't push a count past what the tournament holds.
    static platform::PlayerRecord withinRange(platform::PlayerRecord record);
    static void writeRecord(const platform::PlayerRecord& record);
};

}  // namespace game
