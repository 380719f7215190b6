#pragma once
// The match's scorecard: the one record of every innings. Every run a side
// scores goes through `Scorecard::Credit`, which adds it to the side's total
// (`score` / `Aiscore`) and to the card in one place, and every counted wicket
// and released ball is written here as the umpiring decides it, so the card,
// the scoreboard and the simulator's logs cannot disagree.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "match/innings.h"
#include "match/match_result.h"
#include "match/squads.h"
#include "match/wicketnoball.h"

namespace game {

enum class RunKind { Bat, Four, Six, Wide, NoBall };

struct BatterLine {
    int runs = 0;
    int balls = 0;
    int fours = 0;
    int sixes = 0;
    bool batted = false;
    Dismissal how = Dismissal::None;  // None: not out
    int bowler = -1;                  // who bowled him (caught, bowled)
    std::string fielder;              // where he was caught: the catcher's place ("LongOff")
    std::string name;                 // the cricketer: "Okafor"
    std::string bowlerName;           // the bowler's name, when a bowler took his wicket
    std::string catcher;              // who caught him, by name
};

struct BowlerLine {
    int balls = 0;  // legal deliveries
    int runs = 0;   // wides included
    int wickets = 0;
    int wides = 0;
    std::string name;
};

// What a delivery came to, as the ball-by-ball record keeps it.
enum class BallKind { Dot, Runs, Four, Six, Wide, NoBall, Wicket };

// One delivery of an innings, as it was bowled and as it ended. Written as the
// delivery goes (release, pitch, stroke, runs, wicket); the last one of an
// innings that ended mid-delivery holds what had happened by then.
struct BallRecord {
    int over = 0;     // 0-based: the over this ball belongs to
    int ball = 1;     // 1-based ball of the over; a wide repeats the number of the ball it gives back
    int bowler = 0;   // index into the card's bowlers
    int striker = 0;  // index into the card's batters (the batting order)
    BallKind kind = BallKind::Dot;
    std::string word =
        "dot";            // as the match log says it: "dot", "2 runs", "four", "wide", "c Okafor b Fernando"
    int runs = 0;         // every run the delivery brought, extras included
    bool stroke = false;  // a stroke reached the ball
    float bearing = 0;    // the stroke's: 0 straight back past the bowler, + to the off side, to 180 behind
    bool pitched = false;
    float pitchX = 0;  // where it first touched the pitch
    float pitchZ = 0;
    float speedKmh = 0;
    int ballType = 0;  // 0 straight, 1 and 2 the spins
    Dismissal how = Dismissal::None;
    int out = -1;         // the batter out, when `kind` is Wicket
    std::string fielder;  // the catcher's place ("LongOff"), for a catch
};

struct FallOfWicket {
    int wicket = 0;  // 1 for the first
    int runs = 0;    // the total when it fell
    int balls = 0;   // legal balls bowled by then
    int batter = 0;
    // The delivery it fell on, as the ball line numbers it ("6.6": over 6, its sixth ball);
    // `over` is -1 when the delivery was not recorded.
    int over = -1;
    int ball = 0;
};

struct InningsCard {
    static constexpr int kBatters = 11;
    static constexpr int kBowlers = 5;

    bool playerBats = false;
    std::array<BatterLine, kBatters> batters{};
    std::array<BowlerLine, kBowlers> bowlers{};
    int wides = 0;
    int noBalls = 0;
    int runs = 0;
    int wickets = 0;
    int balls = 0;  // legal deliveries
    std::vector<FallOfWicket> fall;
    int striker = 0;
    int nonStriker = 1;
    int nextIn = 2;
    int bowling = 0;                     // the bowler of the delivery in play, or of the over about to start
    int overChangedAt = 0;               // the legal balls at the last change of ends
    std::vector<BallRecord> deliveries;  // every delivery of the innings, in order

    int extras() const { return wides + noBalls; }
    int fours() const;
    int sixes() const;
    int boundaries() const { return fours() + sixes(); }
    // Batsmen's runs plus extras, and bowlers' runs (there are no byes): both the total.
    int battersRuns() const;
    int bowlersRuns() const;
    // The two sides by team colour, and the cricketers: `order[i]` is the squad
    // index of batter i, `bowlerOf[i]` that of bowler i of the fielding side.
    int battingTeam = 0;
    int bowlingTeam = 0;
    std::array<int, kBatters> order{};
    std::array<int, kBowlers> bowlerOf{};
    int inningsOvers = 0;          // the innings' length in overs
    std::vector<int> overBowlers;  // the bowler of each over begun, in order
    int preparedOver = -1;         // the over whose bowler `bowling` was last chosen for
    bool inPlay = false;           // from a release to the reset of its delivery
    // The fielding side's cricketer standing at each place a catch was taken from.
    std::vector<std::pair<std::string, int>> catchers;

    // The most overs one bowler may bowl: a fifth of the innings, at least one.
    int oversEach() const { return std::max(1, (inningsOvers + 4) / 5); }
    int oversBowledBy(int bowler) const;
    // The next over has not begun: its bowler may still be chosen.
    // The bowler of the last delivery released: its runs and wicket are his, though the
    // next over's bowler may be chosen already while it is reset.
    int deliveryBowler() const { return deliveries.empty() ? bowling : deliveries.back().bowler; }
    bool overNotBegun() const { return balls % 6 == 0 && static_cast<int>(overBowlers.size()) == balls / 6; }
    bool betweenOvers() const { return !inPlay && overNotBegun(); }
    // `bowler` may bowl the next over: not the last over's bowler, under his limit,
    // and with him the remaining overs can still be shared out under the rules.
    bool mayBowlNext(int bowler) const;
};

class Scorecard {
  public:
    // The innings of a match: the first, the second, and the eliminator's two.
    static constexpr int kFirst = 0;
    static constexpr int kSecond = 1;
    static constexpr int kEliminatorFirst = 2;
    static constexpr int kEliminatorSecond = 3;

    // Forgets the last match.
    static void NewMatch();
    // Counts the matches begun in this run: one match's record is written once.
    static int matchNumber() { return matchNumber_; }
    // An innings scene starts innings `number`; a replayed number starts afresh.
    // The sides' squads come from the match's colours; `inningsOvers` 0 is the match's length.
    static void BeginInnings(int number, bool playerBats, int inningsOvers = 0);
    // The card of the innings being played, or nullptr outside an innings.
    static InningsCard* current();
    static int currentNumber() { return current_; }
    // A card of this match, or nullptr if that innings was not played.
    static const InningsCard* card(int number);

    // Runs to the batting side of `innings`: its total and the card together.
    static void Credit(Innings innings, RunKind kind, int runs);
    // A delivery is released: a ball to the striker and the bowler (a wide gives it back).
    static void BallReleased(float speedKmh = 0, int ballType = 0);
    // The released ball first touched the pitch here.
    static void BallPitched(float x, float z);
    // A stroke sent the ball along (travelX, travelZ) on the ground plane.
    static void StrokePlayed(float travelX, float travelZ);
    // A counted wicket: the striker is out, or for a run-out whichever of the two ran to the broken wicket.
    static void WicketFalls(Dismissal how, bool strikerOut, const std::string& fielder);
    // The delivery is over with `runsRun` runs run: odd runs change the strike, as the end of an over does.
    static void DeliveryDone(int runsRun);
    // The delivery's reset has begun (before the next ball is chosen): at an over's end the
    // next bowler is chosen now, so the computer bowls his first ball in his style.
    static void DeliverySettled();

    // Before an over's first ball: the computer's choice of bowler, by the match situation, for
    // either side (the player's default). Sets the card's `bowling`; the batting scene's computer
    // bowler bowls in his style.
    static void PrepareNextOver();
    // The player's choice of the bowler of the next over; false if he may not bowl it.
    static bool ChooseBowler(int bowler);
    // The computer's choice for the next over of `card`: the allowed bowler who suits the phase of the
    // innings (pace with the new ball and at the end, spin between) and has bowled best so far.
    static int ChosenByComputer(const InningsCard& card);

    // The squad (team colour) the player's side or the computer's plays as in this match; -1 before a card.
    static int SquadTeam(bool playerSide);
    // The match's best cricketer, from the cards played: runs, and 20 for each wicket; the
    // winning side's best (either side's in a tie).
    struct Award {
        std::string name;     // full name
        int team = -1;        // -1: no card was played
        std::string figures;  // "45 (30), 2/14"
    };
    static Award PlayerOfTheMatch(Winner winner);

    // The card in plain text, under a heading naming the batting side.
    static std::string Text(int number, const std::string& battingSide);
    // How a batsman is out, as the card says it: "c Slip b Bowler 2", "run out", "not out".
    static std::string HowOut(const BatterLine& line);
    // The names of a card's batters and bowlers ("Okafor"); of the running innings without a card.
    static std::string BatterName(const InningsCard& card, int index);
    static std::string BowlerName(const InningsCard& card, int index);
    static std::string BatterName(int index);
    static std::string BowlerName(int index);
    // The cricketer of a card's batting or bowling side.
    static const Cricketer& Batter(const InningsCard& card, int index);
    static const Cricketer& Bowler(const InningsCard& card, int index);
    // The log's word for a delivery, from what it came to.
    static std::string Word(const BallRecord& ball, const InningsCard& card);
    // The in-game ball speed (15 to 28, the bowling slider's range) in km/h (95 to 150).
    static float SpeedKmh(float ballSpeed);
    // Overs from legal balls: "4.3".
    static std::string Overs(int balls);

  private:
    static std::vector<InningsCard> cards_;
    static int matchNumber_;
    static int current_;
};

}  // namespace game
