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

    void onCreate() override;
    void onSceneLoaded(const std::string& sceneName) override;

    void Save();
    void SaveTeam();
    void Newgame();
    void load();
    void Idload();

  private:
    // Nothing when there is no file or it is not a record of the game's; a rejected file is logged.
    static std::optional<platform::PlayerRecord> readRecord();
    static void writeRecord(const platform::PlayerRecord& record);
};

}  // namespace game
