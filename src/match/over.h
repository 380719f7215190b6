#pragma once
// Counts the deliveries of the running innings, ends the first innings with the
// break scene and ends the match with the result scene.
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

    void onStart() override;
    void onFrame() override;

  private:
    void endFirstInnings(const char* breakScene);
};

}  // namespace game
