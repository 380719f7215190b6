// The squads: the same names for a colour in every run, none shared between two
// sides, eleven with a keeper and five bowlers; the batting order the player sets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "match/squads.h"

namespace {

using game::Squad;
using game::Squads;

TEST(Squads, EverySideHasElevenWithAKeeperAndFiveBowlersAndNoNameIsShared) {
    std::set<std::string> surnames;
    for (int team = 0; team < Squads::kTeams; ++team) {
        const Squad& squad = Squads::of(team);
        int pace = 0;
        int spin = 0;
        for (const game::Cricketer& player : squad.players) {
            EXPECT_FALSE(player.firstName.empty());
            EXPECT_TRUE(surnames.insert(player.surname).second) << player.surname << " is in two sides";
        }
        EXPECT_EQ(squad.players[static_cast<std::size_t>(squad.keeper)].batting, game::BattingRole::Keeper);
        for (int bowler : squad.bowlers) {
            const game::Cricketer& player = squad.players[static_cast<std::size_t>(bowler)];
            EXPECT_NE(bowler, squad.keeper);
            ASSERT_NE(player.bowling, game::BowlingRole::None);
            const bool spinner = player.bowling == game::BowlingRole::Spin;
            (spinner ? spin : pace) += 1;
            // A spinner turns the ball (type 1 or 2), a pace bowler bowls it straight, in the game's speeds.
            EXPECT_EQ(player.style.ballType != 0, spinner);
            EXPECT_GE(player.style.paceKmh, 95.0f);
            EXPECT_LE(player.style.paceKmh, 150.0f);
            EXPECT_LT(player.battingSkill, squad.players[0].battingSkill) << "a bowler bats below an opener";
        }
        EXPECT_EQ(pace, 3);
        EXPECT_EQ(spin, 2);
    }
}

TEST(Squads, TheNamesAreTheSameInEveryRun) {
    // The first names of two sides as the one fixed draw gives them: a change to the
    // tables or the draw renames every cricketer of the game, and shows here.
    const auto names = [](int team) {
        std::string all;
        for (const game::Cricketer& player : Squads::of(team).players) {
            all += player.fullName() + ", ";
        }
        return all;
    };
    EXPECT_EQ(
        names(0),
        "Karthik Chaturvedi, Shai Springer, Tharindu Wickramasinghe, Sediq Talukdar, Kasun Ekanayake, "
        "Rakib Wardak, Chidi Okonkwo, Baraka Kamau, Shamar Bascombe, Lachlan Pennington, Tevin Skeete, ");
    EXPECT_EQ(names(5),
              "Harish Menon, Zain Baig, Edward Marsden, Lahiru Ratnayake, Marlon Gittens, Talha Gardezi, "
              "Aditya Deshpande, Delroy Chaudhry, Wiremu Sheehan, Nikhil Nair, Fletcher Kingsley, ");
}

TEST(Squads, TheBattingOrderTheCaptainSetsHoldsForThatSideOnly) {
    Squads::ResetOrders();
    Squads::SwapInOrder(2, 0, 10);
    EXPECT_EQ(Squads::battingOrder(2)[0], 10);
    EXPECT_EQ(Squads::battingOrder(2)[10], 0);
    EXPECT_EQ(Squads::battingOrder(3)[0], 0);
    Squads::SwapInOrder(2, 0, 11);  // out of range: nothing moves
    EXPECT_EQ(Squads::battingOrder(2)[0], 10);
    Squads::ResetOrders();
    EXPECT_EQ(Squads::battingOrder(2)[0], 0);
}

}  // namespace
