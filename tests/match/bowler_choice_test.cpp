// The choice of bowler: never two overs running, none past a fifth of the
// overs, the computer's choice always one that lets the innings be finished, and
// in "balling" the player's pick bowls the over while a player who only taps
// Bowl bowls on with the computer's.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "match/scorecard.h"
#include "platform/widgets.h"
#include "support/balling_fixture.h"
#include "support/innings_fixture.h"

namespace {

using game::InningsCard;
using game::Scorecard;

class BowlerRules : public testing_support::MatchStateTest {
  protected:
    // Bowls a whole over of singles with whoever is chosen for it, in the order of a
    // real reset: it begins (and at the over's end the next bowler is chosen), then
    // the runs run are credited, then the delivery is done.
    static void bowlOver() {
        for (int ball = 0; ball < 6; ++ball) {
            Scorecard::BallReleased();
            Scorecard::DeliverySettled();
            Scorecard::Credit(game::Innings::batting, game::RunKind::Bat, 1);
            Scorecard::DeliveryDone(1);
        }
    }
    static void expectLawful(const InningsCard& card) {
        ASSERT_EQ(static_cast<int>(card.overBowlers.size()), card.inningsOvers);
        for (std::size_t over = 1; over < card.overBowlers.size(); ++over) {
            EXPECT_NE(card.overBowlers[over], card.overBowlers[over - 1])
                << "two overs running, over " << over + 1;
        }
        for (int bowler = 0; bowler < InningsCard::kBowlers; ++bowler) {
            EXPECT_LE(card.oversBowledBy(bowler), card.oversEach()) << "bowler " << bowler;
            // Every run off an over is its bowler's, the last ball's too.
            if (card.playerBats) {
                EXPECT_EQ(card.bowlers[static_cast<std::size_t>(bowler)].runs, 6 * card.oversBowledBy(bowler))
                    << "bowler " << bowler;
            }
        }
    }
};

TEST_F(BowlerRules, TheComputersChoiceKeepsTheLawsInEveryLengthOfInnings) {
    for (int overs : {1, 2, 5, 10}) {
        SCOPED_TRACE(overs);
        for (bool playerBats : {true, false}) {
            Scorecard::NewMatch();
            Scorecard::BeginInnings(Scorecard::kFirst, playerBats, overs);
            for (int over = 0; over < overs; ++over) {
                bowlOver();
            }
            expectLawful(*Scorecard::current());
        }
    }
    // Ten overs: a fifth is two each, so every one of the five bowls his two.
    for (int bowler = 0; bowler < InningsCard::kBowlers; ++bowler) {
        EXPECT_EQ(Scorecard::current()->oversBowledBy(bowler), 2);
    }
}

TEST_F(BowlerRules, APlayerPickingAnyAllowedBowlerIsNeverLeftWithoutOne) {
    std::mt19937 random(5);
    for (int innings = 0; innings < 200; ++innings) {
        Scorecard::NewMatch();
        Scorecard::BeginInnings(Scorecard::kFirst, false, 10);
        for (int over = 0; over < 10; ++over) {
            const InningsCard& card = *Scorecard::current();
            std::vector<int> allowed;
            for (int bowler = 0; bowler < InningsCard::kBowlers; ++bowler) {
                if (card.mayBowlNext(bowler)) {
                    allowed.push_back(bowler);
                }
            }
            ASSERT_FALSE(allowed.empty()) << "over " << over + 1 << " has no bowler";
            const int last = card.overBowlers.empty() ? -1 : card.overBowlers.back();
            EXPECT_FALSE(Scorecard::ChooseBowler(last)) << "the last over's bowler again";
            ASSERT_TRUE(Scorecard::ChooseBowler(allowed[random() % allowed.size()]));
            bowlOver();
        }
        expectLawful(*Scorecard::current());
    }
}

TEST_F(BowlerRules, TheChoiceClosesWithTheOversFirstBallAndTheBallsRecordTheBowler) {
    Scorecard::BeginInnings(Scorecard::kFirst, false, 5);
    ASSERT_TRUE(Scorecard::ChooseBowler(3));
    Scorecard::BallReleased();
    EXPECT_FALSE(Scorecard::ChooseBowler(1)) << "chosen in the middle of an over";
    // A wide on the first ball leaves the over begun.
    Scorecard::Credit(game::Innings::balling, game::RunKind::Wide, 1);
    Scorecard::DeliveryDone(0);
    EXPECT_FALSE(Scorecard::ChooseBowler(1));
    for (int ball = 0; ball < 6; ++ball) {
        Scorecard::BallReleased();
        Scorecard::DeliveryDone(0);
    }
    const InningsCard& card = *Scorecard::current();
    for (const game::BallRecord& ball : card.deliveries) {
        EXPECT_EQ(ball.bowler, 3);
    }
    EXPECT_EQ(card.bowlers[3].balls, 6);
    EXPECT_EQ(card.bowlers[3].wides, 1);
    // In a five-over innings he has bowled his one.
    EXPECT_FALSE(card.mayBowlNext(3));
}

class BowlerChoiceScene : public testing_support::BallingSceneTest {};

TEST_F(BowlerChoiceScene, TheCaptainsPickBowlsAndTappingBowlAloneBowlsTheComputersChoice) {
    loadBalling();
    harness().step();
    ASSERT_NE(runtime().find("BowlerButton"), nullptr) << "no choice of bowler before the first over";
    const int offered = Scorecard::current()->bowling;
    EXPECT_EQ(runtime().find("BowlerButton")->getComponent<platform::Button>()->text,
              "Bowler: " + Scorecard::BowlerName(*Scorecard::current(), offered));
    // Only Bowl: the first over goes to the computer's choice, and the choice goes.
    bowl();
    ASSERT_TRUE(runUntilReleased());
    harness().step();
    EXPECT_EQ(runtime().find("BowlerButton"), nullptr);
    EXPECT_EQ(Scorecard::current()->deliveries.back().bowler, offered);

    // At the end of the over, he picks another from the panel; the one who bowled
    // the first over cannot be picked.
    for (int ball = 1; ball < 6; ++ball) {
        Scorecard::DeliveryDone(0);
        Scorecard::BallReleased();
    }
    Scorecard::DeliveryDone(0);
    ball().isBallThrown = false;
    harness().step();
    ASSERT_TRUE(harness().pressButton("BowlerButton"));
    harness().step();
    ASSERT_NE(runtime().find("BowlerChoicePanel"), nullptr);
    const std::string barred = "BowlerChoice" + std::to_string(offered + 1);
    EXPECT_FALSE(harness().pressButton(barred));
    const int pick = (offered + 2) % InningsCard::kBowlers;
    ASSERT_TRUE(harness().pressButton("BowlerChoice" + std::to_string(pick + 1)));
    harness().step();
    EXPECT_EQ(runtime().find("BowlerChoicePanel"), nullptr);
    EXPECT_EQ(Scorecard::current()->bowling, pick);
    EXPECT_NE(runtime()
                  .find("BowlerLabel")
                  ->getComponent<platform::Label>()
                  ->text.find(Scorecard::BowlerName(*Scorecard::current(), pick)),
              std::string::npos);
}

}  // namespace
