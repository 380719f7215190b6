// The captain's batting order on the toss screen: two taps swap two places, and
// the innings goes in with the order he set, named on the card and on screen.
#include <gtest/gtest.h>

#include "match/scorecard.h"
#include "match/squads.h"
#include "menus/menu_fixture.h"

namespace {

class BattingOrderFlow : public testing_support::MenuFlowTest {};

TEST_F(BattingOrderFlow, TheLastManSentInFirstOpensTheInnings) {
    quickMatchToToss();
    EXPECT_FALSE(shown("OrderPanel"));
    press("OrderButton");
    ASSERT_TRUE(shown("OrderPanel"));
    const game::Squad& squad = game::Squads::of(0);  // red
    EXPECT_NE(text("OrderPlace1").find(squad.players[0].fullName()), std::string::npos)
        << text("OrderPlace1");
    press("OrderPlace1");
    press("OrderPlace11");
    EXPECT_NE(text("OrderPlace1").find(squad.players[10].fullName()), std::string::npos)
        << text("OrderPlace1");
    // One tap alone, then the same place again, swaps nothing.
    press("OrderPlace3");
    press("OrderPlace3");
    EXPECT_NE(text("OrderPlace3").find(squad.players[2].fullName()), std::string::npos);
    press("OrderDone");
    EXPECT_FALSE(shown("OrderPanel"));

    press("Heads");
    ASSERT_TRUE(harness().runUntil([&] { return shown("won") || shown("loss"); }, 3.0f));
    press("Batt");
    ASSERT_EQ(scene(), "batting");
    harness().step();
    const game::InningsCard& card = *game::Scorecard::current();
    EXPECT_EQ(game::Scorecard::BatterName(card, 0), squad.players[10].surname);
    EXPECT_EQ(game::Scorecard::BatterName(card, 10), squad.players[0].surname);
    EXPECT_EQ(text("StrikerLabel").rfind(squad.players[10].surname, 0), 0u) << text("StrikerLabel");
    // The computer's side is blue's, bowling.
    EXPECT_EQ(card.bowlingTeam, 1);
    EXPECT_EQ(text("BowlerLabel").rfind(game::Scorecard::BowlerName(card, card.bowling), 0), 0u)
        << text("BowlerLabel");
}

}  // namespace
