#pragma once
// The two innings scenes. Classes that serve both choose the running scene's
// objects by this; the twins of a pair register under their own innings.

namespace game {

enum class Innings {
    batting,  // scene "batting": the computer bowls, the player bats
    balling,  // scene "balling": the player bowls, the computer bats
};

}  // namespace game
