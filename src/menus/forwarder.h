#pragma once
// The one settings-and-progress object that lives through every scene load, and the tournament
// save file "player.dat" in the data directory.
#include <optional>
#include <string>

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
    // The running tournament match's result is already in the progress (and saved): the
    // result screen and a walk out through the pause panel change nothing more.
    // Cleared when the next match starts.
    bool resultCounted = false;

    // What the player must be told about the save file, in the screens' words (empty: nothing).
    // A save that failed: kept until a later save succeeds; every save point tries again.
    std::string saveProblem;
    // A saved tournament that could not be read, and where it was kept; until a new tournament is saved.
    std::string readProblem;
    bool readProblemInTheWay = false;  // the read problem is a folder in the file's place
    // Saves that failed in this run, and what the last one said (a headless run ends on them).
    int failedSaves = 0;
    std::string lastSaveProblem;

    // The result of each match played in this tournament, in order: 'W' won, 'L' lost, '?' not
    // known (a tournament saved before results were kept beside the save). The schedule marks
    // every played match by it.
    std::string results;

    // A tournament has seven matches: five group matches, the semi-final, the final.
    static constexpr int kMatches = 7;

    void onCreate() override;
    void onSceneLoaded(const std::string& sceneName) override;

    void Save();
    void SaveTeam();
    void Newgame();
    // A new tournament of that colour and length, written in one save: killed at any moment,
    // the file holds either the old tournament or the whole new one.
    void StartTournament(int chosenTeam, int chosenOvers);
    // The saved tournament, when there is one, without taking it into the progress.
    std::optional<platform::PlayerRecord> savedTournament() { return readRecord(); }
    void load();
    void Idload();
    // Puts a pending tournament result into the progress and saves it; does nothing
    // when none is pending. The schedule calls it as it loads, and so does every way
    // from a finished or abandoned tournament match to the main menu.
    void CountResult();
    // Moves the saved tournament aside (as "player.dat.replaced-DATE") so that a new one
    // can start without losing it; the name it was kept as, or nothing (with `problem` set).
    std::optional<std::string> keepSavedAside(std::string& problem);
    // The running match has been decided: a tournament match's result is counted and
    // saved now, once, whatever the player does next. Nothing for a quick match.
    void MatchDecided(bool won);
    // A tournament match is starting: its result is still to come.
    void MatchStarted();
    // Ends the running tournament match as lost (left through the pause panel).
    void AbandonMatch();

  private:
    // The record in the file, or nothing when there is none. A file that is there but cannot
    // be read as the game's record is moved aside at once, so that no save can replace it,
    // and `readProblem` says so.
    std::optional<platform::PlayerRecord> readRecord();
    // Moves an unreadable save aside; false (and `readProblem` says why) if it had to stay.
    bool keepUnreadable(const std::string& path, const std::string& why);
    // A stored record's numbers inside the ranges the game gives them: a hand-edited
    // or damaged file can't push a count past what the tournament holds.
    static platform::PlayerRecord withinRange(platform::PlayerRecord record);
    // True when saved; otherwise `saveProblem` says why. Never stops the game.
    bool writeRecord(const platform::PlayerRecord& record);
    void failedToSave(const std::string& problem, const std::string& folder);
    // The results beside the save ("player.results"), when they agree with the record's
    // matches and wins; else what the record alone tells (all won, all lost, or not known).
    static std::string resultsFor(const platform::PlayerRecord& record);
    void saveResults();
};

}  // namespace game
