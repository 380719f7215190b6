#pragma once
// Counts the deliveries of the running innings, ends the first innings with the
// break scene and ends the match with the result scene.
#include <string>

#include "platform/behaviour.h"

namespace game {

class Over : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Over> instance;
    // The player batted first and now bowls the second innings.
    static bool bat;
    // The player bowled first and now bats the second innings.
    static bool bals;
    // Innings length in balls.
    static int overs;
    // How the first innings ended, for the break screen: wickets down and balls bowled.
    static int firstInningsWickets;
    static int firstInningsBalls;

    // Deliveries of the running innings that count.
    int ovrs = 0;
    // Marks an object that only clears the match flags (placed before every new match).
    bool ll = false;

    // The delivery that ends an innings or the match plays out on screen first: its signal,
    // banner and the final total show for at least this long (and until the delivery is reset),
    // unless a tap skips the wait.
    static constexpr double kLastBallSeconds = 2.0;
    // Never longer than this, whatever is still in flight.
    static constexpr double kLongestLastBallSeconds = 8.0;

    void onStart() override;
    void onFrame() override;

    // The scene the match has decided on and is showing the last ball before; empty while it plays.
    const std::string& decidedScene() const { return decided_; }
    // The running innings is decided (its end or the match's): the last ball plays
    // out, and no bowler runs up for another.
    static bool inningsDecided() { return instance && !instance->decided_.empty(); }

  private:
    // The innings' and the match's end, checked once a frame while the match plays.
    void judge();
    // Remembers the scene to load; the last call in a frame wins.
    void decide(const char* scene, bool endsFirstInnings);
    void waitForTheLastBall();
    void endFirstInnings(const char* breakScene);
    // The chase ended, out of balls or wickets, short of passing the other total:
    // lost, level (a tie, or in a tournament the eliminator), or decided on boundaries.
    void chaseEnded(bool playerChasing);
    void beginEliminator();
    void finishEliminator();
    static int wicketLimit();

    bool startsEliminator_ = false;

    std::string decided_;
    bool decidedFirstInnings_ = false;
    double decidedAt_ = 0;
    long decidedFrame_ = 0;
    platform::GameObject* skipCatcher_ = nullptr;
};

}  // namespace game
