// What the player's bowling and field do to the computer batsman, in the real
// scene "balling": a wrong call run to a fielder with a good arm is a run-out,
// the bowler's pace changes how well he can play the same ball, and the captain
// sets the field the innings calls for, named on the card.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/bowling_bot.h"
#include "bowling/ball_controller.h"
#include "bowling/bat_ai.h"
#include "fielding/balling_field.h"
#include "fielding/field_positions.h"
#include "fielding/fielder.h"
#include "match/match_state.h"
#include "match/over.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "support/balling_fixture.h"

namespace {

class ComputerRunOut : public testing_support::BallingSceneTest {};

// A push through the covers stops near cover, who stands where it stops. One run
// is there; the second, to the bowler's end, is not: called right the batsmen stay,
// called wrong they go, and a good arm runs the non-striker out; an ordinary one
// does not beat him and the wrong call comes off.
TEST_F(ComputerRunOut, AWrongCallToAFielderWithAGoodArmIsRunOut) {
    struct Case {
        const char* what;
        float misjudgement;  // seconds too bold
        float arm;           // 0: the plain two-second throw
        int wickets;
        int runs;  // the one made before the run-out counts
    };
    const Case cases[] = {
        {"called right", 0.0f, 60.0f, 0, 1},
        {"called wrong, a good arm", 2.0f, 60.0f, 1, 1},
        {"called wrong, an ordinary arm", 2.0f, 0.0f, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::resetMatchState();
        restart();
        loadBalling();
        releaseWith({2, 75, 0});
        game::Controller::instance->BatSpeed(20.0f - 0.5f * ball().ballSpeed);
        game::BatAi::instance->last.runMisjudgement = c.misjudgement;
        // Cover, 38 from the striker on the stroke's line, where the push stops.
        platform::GameObject* cover = runtime().find("Cover");
        ASSERT_NE(cover, nullptr);
        auto* fielder = cover->getComponent<game::Fielder>();
        const float radians = 75.0f * 3.14159265f / 180.0f;
        const platform::Vec3 place(0.45f - 38.0f * std::sin(radians), 0, 17.5f - 38.0f * std::cos(radians));
        cover->transform().setPosition(place);
        fielder->startpos = place;
        fielder->throwSpeed = c.arm;
        ASSERT_TRUE(settleDelivery(20));
        const game::InningsCard* card = game::Scorecard::current();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->wickets, c.wickets);
        EXPECT_EQ(game::Aiscore::scorevalue, c.runs);
        if (c.wickets == 1) {
            EXPECT_EQ(card->batters[1].how, game::Dismissal::RunOut);
        }
    }
}

// The same ball at 100 and at 145 km/h, bowled by the bot to a pinned spot over
// whole innings: against pace fewer swings are timed right and more are beaten or
// edged, and fewer runs come.
TEST(ComputerBatsmanAgainstPace, APaceBowlerIsHarderToTimeThanASlowOne) {
    struct Tally {
        int swings = 0, perfect = 0, beatenOrEdged = 0, runs = 0;
    };
    Tally tallies[2];
    const char* spots[2] = {"-0.45,14.5,0,100", "-0.45,14.5,0,145"};
    for (int i = 0; i < 2; ++i) {
        app::BallingSimulationOptions options;
        options.overs = 5;
        options.innings = 2;
        options.seed = 8;
        options.printBalls = false;
        std::string error;
        ASSERT_TRUE(app::parseBowlAt(spots[i], options.pinnedPlan, error)) << error;
        options.pinned = true;
        Tally& tally = tallies[i];
        bool wasThrown = false, counted = false;
        options.afterFrame = [&](platform::Runtime&) {
            const auto* ball = game::BallController::instance.get();
            const auto* batsman = game::BatAi::instance.get();
            if (!ball || !batsman) {
                return;
            }
            if (ball->isBallThrown && !wasThrown) {
                counted = false;
            }
            // Once the ball is struck or past the striker, whatever his swing came to.
            if (ball->isBallThrown && !counted && (ball->toed || ball->transform().position().z > 18.5f)) {
                counted = true;
                if (batsman->last.timing != game::BatAi::kNoSwing) {
                    ++tally.swings;
                    tally.perfect += batsman->last.timing == 2 ? 1 : 0;
                    const bool edged = batsman->last.stroke == game::Stroke::edge;
                    tally.beatenOrEdged += (!ball->toed || edged) ? 1 : 0;
                }
            }
            wasThrown = ball->isBallThrown;
        };
        const std::vector<app::InningsSummary> innings = app::simulateBallingInnings(options, stdout);
        for (const app::InningsSummary& summary : innings) {
            tally.runs += summary.runs;
        }
        game::resetMatchState();
    }
    const Tally& slow = tallies[0];
    const Tally& fast = tallies[1];
    ASSERT_GT(slow.swings, 30);
    ASSERT_GT(fast.swings, 30);
    const auto share = [](int part, int whole) {
        return static_cast<float>(part) / static_cast<float>(whole);
    };
    EXPECT_GT(share(slow.perfect, slow.swings), share(fast.perfect, fast.swings) + 0.2f);
    EXPECT_GT(share(fast.beatenOrEdged, fast.swings), share(slow.beatenOrEdged, slow.swings));
    EXPECT_LT(fast.runs, slow.runs);
}

class FieldSettingScene : public testing_support::BallingSceneTest {};

// The captain's rule: attack early and at a new batsman, spread at the death, save
// runs between; the sweeper goes where the batsman scores.
TEST_F(FieldSettingScene, TheFieldFollowsTheInnings) {
    loadBalling();
    const game::BallingField& captain = *game::BallingField::instance;
    struct Case {
        const char* what;
        game::FieldSituation situation;
        game::FieldKind kind;
    };
    const Case cases[] = {
        {"the first over", {3, 60, 3}, game::FieldKind::attacking},
        {"a new batsman in the middle overs", {30, 60, 1}, game::FieldKind::attacking},
        {"a set batsman in the middle overs", {30, 60, 20}, game::FieldKind::saving},
        {"the death, a new batsman too", {50, 60, 0}, game::FieldKind::spread},
        {"a two-over innings' last over", {9, 12, 9}, game::FieldKind::spread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(captain.choose(c.situation), c.kind);
    }
    const std::vector<const char*> choices = {"deep cover", "deep midwicket", "long on"};
    EXPECT_STREQ(game::BallingField::sweeperFor(choices, {}), "deep cover");
    EXPECT_STREQ(game::BallingField::sweeperFor(choices, {{-50, 4}, {-40, 6}, {60, 4}}), "deep midwicket");
}

// In the scene: the innings opens to the attacking field with a gully, and a
// lofted stroke caught in the deep at the death is credited to the deep position
// the catcher stands at.
TEST_F(FieldSettingScene, TheFieldIsSetBetweenBallsAndNamedOnTheCard) {
    loadBalling();
    game::BallingField& captain = *game::BallingField::instance;
    EXPECT_EQ(captain.current, game::FieldKind::attacking);
    platform::GameObject* gully = runtime().find("Gully");
    ASSERT_NE(gully, nullptr);
    const game::FieldPosition* gullyPosition = game::findFieldPosition("gully");
    EXPECT_LT(glm::distance(gully->transform().position(),
                            game::fieldPositionPlace(captain.striker, *gullyPosition)),
              0.01f);

    // The last over: the next ball is bowled to the spread field, the fielders
    // jogging to it.
    game::Scorecard::current()->balls = game::Over::overs - 2;
    game::Scorecard::current()->batters[0].balls = 20;
    captain.setField(false);
    EXPECT_EQ(captain.current, game::FieldKind::spread);
    platform::GameObject* deep = runtime().find("DeepMidwicket");
    ASSERT_NE(deep, nullptr);
    const game::FieldPosition* deepPosition = game::findFieldPosition("deep midwicket");
    const platform::Vec3 place = game::fieldPositionPlace(captain.striker, *deepPosition);
    EXPECT_GT(glm::distance(deep->transform().position(), place), 1.0f);
    ASSERT_TRUE(
        harness().runUntil([&] { return glm::distance(deep->transform().position(), place) < 0.01f; }, 8));
    EXPECT_TRUE(deep->getComponent<game::Fielder>()->Bfielder);

    // Lofted to him on the leg side: caught, and the card says where.
    const float bearing = game::bearingFrom(captain.striker, place);
    releaseWith({2, bearing, 30});
    game::Controller::instance->BatSpeed(35.0f - 0.5f * ball().ballSpeed);
    ASSERT_TRUE(settleDelivery(16));
    const game::InningsCard* card = game::Scorecard::current();
    ASSERT_EQ(card->wickets, 1);
    EXPECT_EQ(card->batters[0].how, game::Dismissal::Caught);
    EXPECT_EQ(card->batters[0].fielder, "DeepMidwicket");
    EXPECT_EQ(card->deliveries.back().fielder, "DeepMidwicket");
}

}  // namespace
