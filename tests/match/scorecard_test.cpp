// The scorecard: the game's one record of each innings, written as runs are
// credited, balls released and wickets counted; how a batsman was out as the
// first call of the delivery named it; the tenth wicket kept after the scene ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "batting/delivered_ball.h"
#include "match/over.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/wicketnoball.h"
#include "platform/widgets.h"
#include "support/innings_fixture.h"

namespace {

using game::Dismissal;
using game::Innings;
using game::RunKind;
using game::Scorecard;

class ScorecardTest : public testing_support::MatchStateTest {};

TEST_F(ScorecardTest, EveryRunAndBallIsTheBattersTheBowlersAndTheTotals) {
    Scorecard::BeginInnings(Scorecard::kFirst, true);
    // Over 1 (Bowler 1): 2 run, a four, a wide, a dot, a single (strike changes), a six, a dot.
    const struct {
        RunKind kind;
        int runs;
        int run;  // runs run on the delivery, for the strike
    } over[] = {{RunKind::Bat, 2, 2}, {RunKind::Four, 4, 0}, {RunKind::Wide, 1, 0}, {RunKind::Bat, 0, 0},
                {RunKind::Bat, 1, 1}, {RunKind::Six, 6, 0},  {RunKind::Bat, 0, 0}};
    for (const auto& ball : over) {
        Scorecard::BallReleased();
        if (ball.runs > 0) {
            Scorecard::Credit(Innings::batting, ball.kind, ball.runs);
        }
        Scorecard::DeliveryDone(ball.run);
    }
    // The first ball of over 2 (Bowler 2), and a run-out of the non-striker after one run.
    Scorecard::BallReleased();
    Scorecard::Credit(Innings::batting, RunKind::Bat, 1);
    Scorecard::WicketFalls(Dismissal::RunOut, false, "");
    Scorecard::DeliveryDone(1);

    const game::InningsCard& card = *Scorecard::current();
    EXPECT_EQ(card.runs, 15);
    EXPECT_EQ(game::score::scorevalue, 15);  // the side's total and the card move together
    EXPECT_EQ(card.balls, 7);
    EXPECT_EQ(card.wides, 1);
    EXPECT_EQ(card.battersRuns() + card.extras(), card.runs);
    EXPECT_EQ(card.bowlersRuns(), card.runs);
    // Batter 1 faced 2, 4, and the single; Batter 2 the 6 and the dot, then the end of the over
    // sent Batter 1 back on strike, who ran one before Batter 2 was run out.
    EXPECT_EQ(card.batters[0].runs, 8);
    EXPECT_EQ(card.batters[0].balls, 5);
    EXPECT_EQ(card.batters[1].runs, 6);
    EXPECT_EQ(card.batters[1].balls, 2);
    EXPECT_EQ(card.batters[1].how, Dismissal::RunOut);
    EXPECT_EQ(Scorecard::HowOut(card.batters[1]), "run out");
    EXPECT_EQ(card.bowlers[0].balls, 6);
    EXPECT_EQ(card.bowlers[0].runs, 14);
    EXPECT_EQ(card.bowlers[1].wickets, 0);  // a run-out is no bowler's wicket
    ASSERT_EQ(card.fall.size(), 1u);
    EXPECT_EQ(card.fall[0].runs, 15);
    EXPECT_EQ(card.fall[0].balls, 7);
    // Batter 3 came in for the one run out.
    EXPECT_TRUE(card.batters[2].batted);
    const std::string text = Scorecard::Text(Scorecard::kFirst, "Red (you)");
    EXPECT_NE(text.find("Red (you): 15/1 (1.1 overs)"), std::string::npos) << text;
    EXPECT_NE(text.find("Fall of wickets: 1-15 (" + Scorecard::BatterName(card, 1) + ", 1.1)"),
              std::string::npos)
        << text;
}

// The fall of wickets numbers the ball as the ball line does: the last ball of the first
// over is 0.6, never 1.0.
TEST_F(ScorecardTest, TheFallOfWicketsUsesTheBallLinesNotation) {
    Scorecard::BeginInnings(Scorecard::kFirst, true);
    for (int ball = 1; ball <= 6; ++ball) {
        Scorecard::BallReleased();
        if (ball == 6) {
            Scorecard::WicketFalls(Dismissal::Bowled, true, "");
        }
        Scorecard::DeliveryDone(0);
    }
    const std::string text = Scorecard::Text(Scorecard::kFirst, "Red (you)");
    EXPECT_NE(
        text.find("Fall of wickets: 1-0 (" + Scorecard::BatterName(*Scorecard::current(), 0) + ", 0.6)"),
        std::string::npos)
        << text;
}

TEST_F(ScorecardTest, EachDeliveryIsRecordedAsItWasBowledAndHowItEnded) {
    Scorecard::BeginInnings(Scorecard::kFirst, true);
    // A driven two, a wide, a four, then a catch at long off with a run taken before it.
    Scorecard::BallReleased(120.0f, 1);
    Scorecard::BallPitched(-0.5f, 14.0f);
    Scorecard::BallPitched(3.0f, 3.0f);  // later bounces are no pitch point
    Scorecard::StrokePlayed(-1.0f, -1.0f);
    Scorecard::Credit(Innings::batting, RunKind::Bat, 2);
    Scorecard::DeliveryDone(2);
    Scorecard::BallReleased(100.0f, 0);
    Scorecard::Credit(Innings::batting, RunKind::Wide, 1);
    Scorecard::DeliveryDone(0);
    Scorecard::BallReleased(140.0f, 0);
    Scorecard::StrokePlayed(1.0f, 0.0f);  // square on the leg side
    Scorecard::Credit(Innings::batting, RunKind::Four, 4);
    Scorecard::DeliveryDone(0);
    Scorecard::BallReleased(130.0f, 2);
    Scorecard::StrokePlayed(0.0f, 1.0f);  // fine behind
    Scorecard::Credit(Innings::batting, RunKind::Bat, 1);
    Scorecard::WicketFalls(Dismissal::Caught, true, "LongOff");
    Scorecard::DeliveryDone(0);

    const std::vector<game::BallRecord>& balls = Scorecard::current()->deliveries;
    ASSERT_EQ(balls.size(), 4u);
    const struct {
        int ball;
        game::BallKind kind;
        int runs;
        bool stroke;
        float bearing;
    } expected[] = {{1, game::BallKind::Runs, 2, true, 45.0f},
                    {2, game::BallKind::Wide, 1, false, 0.0f},
                    {2, game::BallKind::Four, 4, true, -90.0f},  // the wide's ball is bowled again
                    {3, game::BallKind::Wicket, 1, true, 180.0f}};
    for (std::size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(balls[i].over, 0);
        EXPECT_EQ(balls[i].ball, expected[i].ball);
        EXPECT_EQ(balls[i].kind, expected[i].kind);
        EXPECT_EQ(balls[i].runs, expected[i].runs);
        EXPECT_EQ(balls[i].stroke, expected[i].stroke);
        EXPECT_NEAR(std::abs(balls[i].bearing), std::abs(expected[i].bearing), 0.01f);
        EXPECT_EQ(balls[i].bowler, 0);
    }
    EXPECT_TRUE(balls[0].pitched);
    EXPECT_FLOAT_EQ(balls[0].pitchX, -0.5f);
    EXPECT_FLOAT_EQ(balls[0].pitchZ, 14.0f);
    EXPECT_EQ(balls[0].ballType, 1);
    EXPECT_FLOAT_EQ(balls[2].speedKmh, 140.0f);
    // The two kept the first batter on strike; the single run before the catch
    // does not change who was out.
    EXPECT_EQ(balls[0].striker, 0);
    EXPECT_EQ(balls[3].striker, 0);
    EXPECT_EQ(balls[3].out, 0);
    EXPECT_EQ(balls[3].fielder, "LongOff");
    EXPECT_EQ(balls[0].word, "2 runs");
    EXPECT_EQ(balls[1].word, "wide");
    EXPECT_EQ(balls[2].word, "four");
    EXPECT_EQ(balls[3].word, Scorecard::HowOut(Scorecard::current()->batters[0]) + ", 1 run");
}

class ScorecardScene : public testing_support::BattingSceneTest {};

TEST_F(ScorecardScene, TheRecordedBallIsTheOneTheBowlerBowled) {
    loadBatting();
    ASSERT_TRUE(runUntilReleased());
    const float speed = ball().ballSpeed;
    const int type = ball().ballType;
    ASSERT_TRUE(runUntilBallZ(game::DeliveredBall::kCreaseLineZ));
    const game::BallRecord& record = Scorecard::current()->deliveries.back();
    EXPECT_NEAR(record.speedKmh, Scorecard::SpeedKmh(speed), 0.01f);
    EXPECT_GE(record.speedKmh, 95.0f);
    EXPECT_LE(record.speedKmh, 150.0f);
    EXPECT_EQ(record.ballType, type);
    // It pitched on the strip in front of the striker, where the computer aims.
    ASSERT_TRUE(record.pitched);
    EXPECT_GT(record.pitchZ, 8.0f);
    EXPECT_LT(record.pitchZ, 20.0f);
    EXPECT_LT(std::abs(record.pitchX), 3.0f);
    EXPECT_FALSE(record.stroke);  // nobody swung
}

TEST_F(ScorecardScene, ASlipCatchIsCaughtThoughTheKeeperTakesTheBallAfter) {
    loadBatting();
    game::Wicketnoball::instance->Raise(Dismissal::Caught, "Slip");
    // The ball goes on into the keeper's gloves: still the slip's catch.
    game::Wicketnoball::instance->Raise(Dismissal::CaughtBehind);
    harness().step();
    EXPECT_EQ(game::Wicketnoball::instance->countwick, 1);
    const game::InningsCard& card = *Scorecard::current();
    EXPECT_EQ(card.batters[0].how, Dismissal::Caught);
    // The card names the catcher, one of the fielding side who is neither keeper nor bowler.
    const game::Squad& fielding = game::Squads::of(card.bowlingTeam);
    const std::string bowler = Scorecard::BowlerName(card, card.batters[0].bowler);
    EXPECT_EQ(bowler, game::Scorecard::Bowler(card, card.batters[0].bowler).surname);
    EXPECT_EQ(Scorecard::HowOut(card.batters[0]), "c " + card.batters[0].catcher + " b " + bowler);
    EXPECT_NE(card.batters[0].catcher, fielding.players[static_cast<std::size_t>(fielding.keeper)].surname);
    EXPECT_NE(card.batters[0].catcher, bowler);
    EXPECT_FALSE(card.batters[0].catcher.empty());
    EXPECT_EQ(card.bowlers[0].wickets, 1);
    platform::GameObject& banner = *runtime().findIncludingInactive("WicketBanner");
    banner.setActive(true);
    harness().step();
    EXPECT_EQ(banner.getComponent<platform::Image>()->picture, "banner-caught");
}

TEST_F(ScorecardScene, TheTenthWicketEndsTheInningsAndTheCardKeepsIt) {
    loadBatting();
    ASSERT_TRUE(runUntilReleased());
    // Nine down already.
    for (int wicket = 0; wicket < 9; ++wicket) {
        Scorecard::WicketFalls(Dismissal::Bowled, true, "");
    }
    game::Wicketnoball::instance->countwick = 9;
    game::Wicketnoball::instance->Raise(Dismissal::Bowled);
    ASSERT_TRUE(harness().runUntil([&] { return runtime().activeSceneName() == "Toball"; }, 12));
    // The innings' objects are gone; the record is not.
    const game::InningsCard& card = *Scorecard::card(Scorecard::kFirst);
    EXPECT_EQ(card.wickets, 10);
    EXPECT_EQ(card.fall.size(), 10u);
    EXPECT_EQ(game::Over::firstInningsWickets, 10);
    // The last ball was faced, though no reset came before the innings ended.
    EXPECT_EQ(card.balls, 1);
    EXPECT_EQ(card.batters[10].balls + card.batters[0].balls + card.batters[1].balls, 1);
    EXPECT_EQ(runtime().find("TargetText")->getComponent<platform::Label>()->text.rfind("You made 0/10", 0),
              0u);
    // The break screen shows the card of the innings just played.
    EXPECT_NE(runtime().find("BreakScorecard"), nullptr);
}

}  // namespace
