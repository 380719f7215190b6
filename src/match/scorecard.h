#pragma once
// The match's scorecard: the one record of every innings. Every run a side
// scores goes through `Scorecard::Credit`, which adds it to the side's total
// (`score` / `Aiscore`) and to the card in one place, and every counted wicket
// and released ball is written here as the umpiring decides it, so the card,
// the scoreboard and the simulator's logs cannot disagree.
#include <array>
#include <string>
#include <vector>

#include "match/innings.h"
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
    std::string fielder;              // who caught him
};

struct BowlerLine {
    int balls = 0;  // legal deliveries
    int runs = 0;   // wides included
    int wickets = 0;
    int wides = 0;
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
    int bowling = 0;                     // the bowler of the delivery in play
    int overChangedAt = 0;               // the legal balls at the last change of ends
    std::vector<BallRecord> deliveries;  // every delivery of the innings, in order

    int extras() const { return wides + noBalls; }
    int fours() const;
    int sixes() const;
    int boundaries() const { return fours() + sixes(); }
    // Batsmen's runs plus extras, and bowlers' runs (there are no byes): both the total.
    int battersRuns() const;
    int bowlersRuns() const;
    // The bowler of the over that legal ball `ball` (0-based) belongs to.
    static int bowlerOfOver(int over) { return over % kBowlers; }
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
    // An innings scene starts innings `number`; a replayed number starts afresh.
    static void BeginInnings(int number, bool playerBats);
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

    // The card in plain text, under a heading naming the batting side.
    static std::string Text(int number, const std::string& battingSide);
    // How a batsman is out, as the card says it: "c Slip b Bowler 2", "run out", "not out".
    static std::string HowOut(const BatterLine& line);
    static std::string BatterName(int index);
    static std::string BowlerName(int index);
    // The log's word for a delivery, from what it came to.
    static std::string Word(const BallRecord& ball, const InningsCard& card);
    // The in-game ball speed (15 to 28, the bowling slider's range) in km/h (95 to 150).
    static float SpeedKmh(float ballSpeed);
    // Overs from legal balls: "4.3".
    static std::string Overs(int balls);

  private:
    static std::vector<InningsCard> cards_;
    static int current_;
};

}  // namespace game
