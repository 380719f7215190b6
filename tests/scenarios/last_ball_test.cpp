// The last ball of an innings plays out with the total on screen, and no bowler
// runs up for another: in the innings the computer bowls and in the one the
// player bowls, and over whole bot innings one run-up and one release a delivery.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/autoplay.h"
#include "app/bowling_bot.h"
#include "batting/bal.h"
#include "match/match_state.h"
#include "match/score.h"
#include "match/transfervalue.h"
#include "menus/tosss.h"
#include "platform/widgets.h"
#include "support/balling_fixture.h"
#include "support/innings_fixture.h"

namespace {

// What the bowler did from the last ball's reset until the next scene took over.
struct PlayOut {
    bool ranUp = false;
    bool leftHisMark = false;
    bool released = false;
};

template <class Bowler, class Ball>
bool watchPlayOut(platform::Harness& harness, const char* scene, PlayOut& seen) {
    const platform::Vec3 mark = Bowler::instance->defaultPosition;
    return harness.runUntil(
        [&] {
            if (harness.runtime().activeSceneName() != scene) {
                return true;
            }
            seen.ranUp = seen.ranUp || Bowler::instance->isBallThrown;
            seen.leftHisMark = seen.leftHisMark || Bowler::instance->transform().position() != mark;
            seen.released = seen.released || Ball::instance->isBallThrown;
            return false;
        },
        static_cast<float>(game::Over::kLongestLastBallSeconds) + 1.0f);
}

class LastBallBatting : public testing_support::BattingSceneTest {};

// The computer's bowler: every reset arms his next run-up, the last ball's too.
TEST_F(LastBallBatting, NoRunUpStartsWhileTheLastBallPlaysOut) {
    struct Case {
        const char* name;
        bool chase;
        const char* scene;
    };
    for (const Case& c :
         {Case{"first innings", false, "Toball"}, Case{"the chase's last ball", true, "loss"}}) {
        SCOPED_TRACE(c.name);
        game::resetMatchState();
        restart();
        if (c.chase) {
            game::Tosss::which = 3;
            game::Over::bals = true;
            game::Aiscore::scorevalue = 200;
        }
        loadBatting();
        game::Over::instance->ovrs = game::Over::overs - 1;
        ASSERT_TRUE(runUntilReleased());
        ASSERT_TRUE(settleDelivery());
        const std::size_t runUps = harness().log().count("thrown");
        PlayOut seen;
        ASSERT_TRUE((watchPlayOut<game::bal, game::ControllerScript>(harness(), "batting", seen)));
        EXPECT_EQ(runtime().activeSceneName(), c.scene);
        EXPECT_FALSE(seen.ranUp);
        EXPECT_FALSE(seen.leftHisMark);
        EXPECT_FALSE(seen.released);
        EXPECT_EQ(harness().log().count("thrown"), runUps);
    }
}

class LastBallBalling : public testing_support::BallingSceneTest {};

// The player's bowler: "Bowl" during the play-out starts nothing, whether tapped
// (the tap only skips the wait) or clicked as a key bound to it would, past the
// tap catcher.
TEST_F(LastBallBalling, BowlDuringTheLastBallsPlayOutStartsNoRunUp) {
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "tapped" : "clicked");
        game::resetMatchState();
        restart();
        game::Transfervalue::overss = 2;
        loadBalling();
        game::Over::instance->ovrs = game::Over::overs - 1;
        ball().fstdigit = 1;
        ball().teover = 5;
        releaseWith({2, 0, 0});
        ASSERT_TRUE(settleDelivery());
        harness().step();
        ASSERT_FALSE(game::Over::instance->decidedScene().empty());
        const std::size_t runUps = harness().log().count("thrown");
        if (tapped) {
            harness().pressButton("BowlButton");
        } else {
            platform::GameObject* button = runtime().findIncludingInactive("BowlButton");
            ASSERT_NE(button, nullptr);
            button->getComponent<platform::Button>()->click();
        }
        PlayOut seen;
        ASSERT_TRUE((watchPlayOut<game::ball, game::BallController>(harness(), "balling", seen)));
        EXPECT_EQ(runtime().activeSceneName(), "Tobat");
        EXPECT_FALSE(seen.ranUp);
        EXPECT_FALSE(seen.leftHisMark);
        EXPECT_FALSE(seen.released);
        EXPECT_EQ(harness().log().count("thrown"), runUps);
    }
}

// Run-ups and releases counted against the scorer's deliveries over whole bot
// innings of both kinds. Seeds whose innings ran up once more after the last
// ball; `scripts/release-sweep` runs the long sweep.
struct Counted {
    int runUps = 0;
    int releases = 0;
    bool bowlerRunning = false;
    bool ballThrown = false;
};

template <class Bowler, class Ball>
void countRelease(Counted& counted) {
    const bool running = Bowler::instance && Bowler::instance->isBallThrown;
    const bool thrown = Ball::instance && Ball::instance->isBallThrown;
    counted.runUps += running && !counted.bowlerRunning ? 1 : 0;
    counted.releases += thrown && !counted.ballThrown ? 1 : 0;
    counted.bowlerRunning = running;
    counted.ballThrown = thrown;
}

TEST(ReleasesPerDelivery, EveryDeliveryOfABotInningsHasOneRunUpAndOneRelease) {
    for (const std::uint32_t seed : {1u, 2u, 5u, 13u}) {
        SCOPED_TRACE(seed);
        Counted batting;
        app::SimulationOptions options;
        options.overs = 2;
        options.seed = seed;
        options.printBalls = false;
        options.afterFrame = [&](platform::Runtime&) {
            countRelease<game::bal, game::ControllerScript>(batting);
        };
        const app::InningsSummary innings = app::simulateInnings(options, stdout).at(0);
        game::resetMatchState();
        EXPECT_EQ(batting.runUps, innings.deliveries) << "batting";
        EXPECT_EQ(batting.releases, innings.deliveries) << "batting";

        Counted balling;
        app::BallingSimulationOptions bowling;
        bowling.overs = 2;
        bowling.seed = seed;
        bowling.printBalls = false;
        bowling.afterFrame = [&](platform::Runtime&) {
            countRelease<game::ball, game::BallController>(balling);
        };
        const app::InningsSummary bowled = app::simulateBallingInnings(bowling, stdout).at(0);
        game::resetMatchState();
        EXPECT_EQ(balling.runUps, bowled.deliveries) << "balling";
        EXPECT_EQ(balling.releases, bowled.deliveries) << "balling";
    }
}

}  // namespace
