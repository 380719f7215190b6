#pragma once
// The eleven named cricketers of each team colour: the same names, order, keeper
// and bowlers in every match and every run of the game, drawn once by a fixed
// sequence from tables of names of several cricket-playing countries, with no
// name shared between two sides. The player may change his side's batting order
// before a match; the order holds for the rest of the run.
#include <array>
#include <string>

#include "match/bowler_style.h"

namespace game {

enum class BattingRole { Opener, MiddleOrder, Keeper, AllRounder, Tail };
enum class BowlingRole { None, Pace, Spin };

struct Cricketer {
    std::string firstName;
    std::string surname;  // what the card says: "c Okafor b Fernando"
    BattingRole batting = BattingRole::MiddleOrder;
    BowlingRole bowling = BowlingRole::None;
    BowlerStyle style;  // his type and usual pace, when he bowls
    // How hard he is to get out, 0 to 1: the top order most, the tail least.
    float battingSkill = 0.5f;

    std::string fullName() const { return firstName + " " + surname; }
};

struct Squad {
    static constexpr int kPlayers = 11;
    static constexpr int kBowlers = 5;

    std::array<Cricketer, kPlayers> players;  // in the side's own batting order
    std::array<int, kBowlers> bowlers{};      // indexes into `players`: his five bowlers
    int keeper = 0;
};

class Squads {
  public:
    static constexpr int kTeams = 6;

    // The squad of a team colour (0 red .. 5 yellow); an index out of range is red's.
    static const Squad& of(int team);
    // The batting order the side goes in with: indexes into its players.
    static const std::array<int, Squad::kPlayers>& battingOrder(int team);
    // Swaps two places (0-based) of a side's batting order.
    static void SwapInOrder(int team, int first, int second);
    // Back to the squad's own order, for every side.
    static void ResetOrders();
    // The squads of the match being set up or played, from its colours: a computer
    // side in the player's own colour plays as the next colour's squad, so that the
    // two sides never share a name.
    static int PlayerTeamNow();
    static int ComputerTeamNow();
    // "opener", "keeper", "pace", "spin" ...: the role as a screen names it.
    static std::string RoleText(const Cricketer& player);
};

}  // namespace game
