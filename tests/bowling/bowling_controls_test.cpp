// The bowling side's own rules in the real scene "balling": the control desk,
// the release and the over count, the player's bowler, the computer batsman's
// draws, and the scene values the traps of this innings depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "bowling/trigger.h"
#include "fielding/feildset.h"
#include "fielding/fielder.h"
#include "fielding/keeper.h"
#include "match/delivery_reset.h"
#include "match/perfect.h"
#include "match/wide.h"
#include "menus/forwarder.h"
#include "platform/physics.h"
#include "scenes/batting.h"
#include "support/balling_fixture.h"

using platform::Vec2;
using platform::Vec3;

namespace {

using namespace scenes::balling;

// The extent of an unturned box volume in the world.
struct Box {
    Vec3 min;
    Vec3 max;
};

class BowlingControls : public testing_support::BallingSceneTest {
  protected:
    game::Manager& desk() { return *game::Manager::instance; }
    platform::Label& label(const char* name) {
        return *runtime().find(name)->getComponent<platform::Label>();
    }
    Box boxOf(const char* name) {
        platform::GameObject* object = runtime().findIncludingInactive(name);
        const auto* collider = object->getComponent<platform::Collider>();
        const Vec3 middle = object->transform().position() + collider->center();
        const Vec3 half = collider->shape().size * 0.5f;
        return Box{middle - half, middle + half};
    }
};

TEST_F(BowlingControls, SpeedsTypesAndTrajectoryFollowTheControls) {
    loadBalling();
    struct Case {
        float slider;
        float inGame;
        const char* shown;
    };
    for (const Case& c : {Case{0, kMinimumBallSpeed, "95kmph"}, Case{1, kMaximumBallSpeed, "150kmph"},
                          Case{0.5f, 21.5f, "122.5kmph"}}) {
        ASSERT_TRUE(harness().setSlider("BallSpeedSlider", c.slider));
        EXPECT_FLOAT_EQ(ball().ballSpeed, c.inGame);
        EXPECT_EQ(label("BallSpeedText").text, c.shown);
        // The in-flight speed follows it, in the same in-game range.
        EXPECT_FLOAT_EQ(ball().slia->value(), c.inGame);
    }
    // The computer's bat speed is the scene's, out of the player's hands.
    EXPECT_EQ(runtime().find("BatSpeedSlider"), nullptr);
    EXPECT_GT(game::Controller::instance->batSpeed, 0.0f);

    platform::Image& picture = *runtime().find("BallTypePicture")->getComponent<platform::Image>();
    const char* pictures[] = {"ball-spin-right", "ball-spin-left", "ball-straight"};
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(harness().pressButton("BallTypeButton"));
        EXPECT_EQ(picture.picture, pictures[press]);
        EXPECT_EQ(ball().ballType, (press + 1) % 3);
    }
    for (const char* caption : {"Trajectory: Enabled", "Trajectory: Disabled"}) {
        ASSERT_TRUE(harness().pressButton("TrajectoryButton"));
        EXPECT_EQ(label("TrajectoryButtonText").text, caption);
    }
}

TEST_F(BowlingControls, OneReleaseADeliveryAndTheOverCountsItOnceWhateverResetsIt) {
    loadBalling();
    ASSERT_TRUE(harness().pressButton("TrajectoryButton"));
    bowl();
    // Pressed again during the run-up: nothing; the side cannot change either.
    const Vec3 running = bowler().transform().position();
    ASSERT_TRUE(harness().pressButton("BowlButton"));
    ASSERT_TRUE(harness().pressButton("SwitchSideButton"));
    EXPECT_GT(bowler().transform().position().x * running.x, 0.0f);
    ASSERT_TRUE(runUntilReleased());
    ball().ThrowBall();
    EXPECT_EQ(game::Over::instance->ovrs, 1);
    ball().timing = 0;
    // The bowler does not watch for the ball in the first two seconds.
    harness().runFor(1.9f);
    EXPECT_FALSE(game::trigger::instance->thrown);
    // A marker a frame in flight, all gone at the reset.
    EXPECT_GT(ball().trajectoryHolder->transform().children().size(), 30u);
    ASSERT_TRUE(settleDelivery());
    EXPECT_TRUE(ball().trajectoryHolder->transform().children().empty());
    // Resets after the first count nothing more.
    ball().ResetBall();
    game::Manager::instance->OnReset();
    EXPECT_EQ(ball().fstdigit * 6 + ball().teover, 1);
    // After a wide the reset counts nothing.
    bowl();
    ASSERT_TRUE(runUntilReleased());
    ball().notwide = true;
    ball().ResetBall();
    EXPECT_EQ(ball().fstdigit * 6 + ball().teover, 1);
}

TEST_F(BowlingControls, SwitchingSidesMirrorsTheBowlerAndTheBall) {
    loadBalling();
    const Vec3 bowlerAt = bowler().transform().position();
    const Vec3 ballAt = ball().transform().position();
    ASSERT_TRUE(harness().pressButton("SwitchSideButton"));
    EXPECT_FLOAT_EQ(bowler().transform().position().x, -bowlerAt.x);
    EXPECT_FLOAT_EQ(ball().transform().position().x, -ballAt.x);
    EXPECT_FLOAT_EQ(ball().defaultPosition.x, -ballAt.x);
    // He bowls from there and is put back there.
    bowl();
    ASSERT_TRUE(runUntilReleased());
    ball().timing = 0;
    ASSERT_TRUE(settleDelivery());
    EXPECT_FLOAT_EQ(bowler().transform().position().x, -bowlerAt.x);
}

TEST_F(BowlingControls, NothingButTheBowlerReleasesTheBall) {
    loadBalling();
    platform::GameObject& release = *runtime().find("ReleaseTrigger");
    platform::GameObject& stranger = runtime().createObject("Stranger");
    stranger.setTag("Batsman");
    stranger.transform().setPosition(release.transform().position() + Vec3(0, 0, -3));
    stranger.addComponent<platform::Collider>(platform::Shape::sphere(0.3f), true);
    stranger.addComponent<platform::RigidBody>(1.0f).setKinematic(true);
    harness().step();
    for (int i = 0; i < 30; ++i) {
        stranger.transform().setPosition(stranger.transform().position() + Vec3(0, 0, 0.2f));
        harness().step();
    }
    EXPECT_FALSE(ball().isBallThrown);
    EXPECT_EQ(game::Over::instance->ovrs, 0);
}

// The bowler holds the returned ball for two seconds before his reset; the player
// may press the reset in that time and bowl again at once. The hold's reset and a
// watch begun before a quick reset must not reach into the next delivery.
TEST_F(BowlingControls, AResetWhileTheBowlerHoldsTheBallResetsOnce) {
    loadBalling();
    // The return is put in his reach by hand: nobody else may take the ball first.
    runtime().find("Keeper")->setActive(false);
    bowl();
    ASSERT_TRUE(runUntilReleased());
    ball().timing = 0;
    harness().runFor(2.1f);
    ASSERT_TRUE(game::trigger::instance->thrown);
    // The return arrives at his chest, between the catch heights: taken, no pose set.
    ball().Stopball();
    ball().transform().setPosition(bowler().transform().position() + Vec3(0, 1.95f, 0.3f));
    harness().step();
    ASSERT_TRUE(ball().retbu->activeSelf());
    for (const char* pose : {"pick", "mm", "uu", "gg"}) {
        EXPECT_FALSE(bowler().balling->getBool(pose)) << pose;
    }
    ASSERT_TRUE(harness().pressButton("ResetButton"));
    ASSERT_TRUE(ball().reseted);
    bowl();
    // Past the end of the hold: the new run-up and release are not undone.
    ASSERT_TRUE(runUntilReleased());
    harness().runFor(0.5f);
    EXPECT_TRUE(ball().isBallThrown);
    EXPECT_TRUE(bowler().isBallThrown);
    EXPECT_EQ(game::Over::instance->ovrs, 2);

    // A reset within two seconds of the release: its watch never starts in the next run-up.
    game::resetDelivery(game::Innings::balling);
    bowl();
    ASSERT_TRUE(runUntilReleased());
    harness().runFor(0.3f);
    game::resetDelivery(game::Innings::balling);
    bowl();
    harness().runFor(1.9f);
    EXPECT_FALSE(game::trigger::instance->thrown);
}

TEST_F(BowlingControls, AnUnsettledDeliveryOffersTheManualResetEightSecondsAfterTheRelease) {
    loadBalling();
    game::feildset::instance->gameObject().setActive(false);
    runtime().find("Keeper")->setActive(false);
    bowl();
    ASSERT_TRUE(runUntilReleased());
    ball().timing = 0;
    const double released = now();
    // Beyond the keeper the ball dies on the grass, taken by nobody.
    ASSERT_TRUE(runUntilBallZ(26.0f));
    ball().Stopball();
    ASSERT_TRUE(harness().runUntil([&] { return ball().retbu->activeSelf(); }, 10));
    EXPECT_NEAR(now() - released, 8.0, 0.1);
    ASSERT_TRUE(harness().pressButton("ResetButton"));
    EXPECT_TRUE(ball().reseted);
    EXPECT_FALSE(ball().retbu->activeSelf());
}

TEST_F(BowlingControls, TheComputersDrawsAndItsBat) {
    loadBalling();
    // A scene opened on its own plays as a quick match: loft from 0.
    EXPECT_FALSE(game::BatAi::Cup);
    // Over every line and length, whatever the strength: a timing zone or no swing
    // ("late" never), an angle the stroke animations know, a loft from the floor to 45.
    struct Tally {
        int misses = 0, perfect = 0, swings = 0;
    };
    std::array<Tally, 2> byStrength{};
    for (std::size_t s = 0; s < byStrength.size(); ++s) {
        const game::BatsmanStrength strength{s == 0 ? 0.2f : 0.8f, 0.0f};
        for (float x = -1.2f; x <= 1.5f; x += 0.3f) {
            for (float z = 12.0f; z <= 18.5f; z += 0.5f) {
                for (int i = 0; i < 20; ++i) {
                    const game::BallReading ball{x, z, x, 0, 20.0f};
                    const game::StrokeDecision d =
                        game::BatAi::decide(ball, game::MatchSituation{}, strength);
                    EXPECT_TRUE((d.timing >= 0 && d.timing <= 3) || d.timing == game::BatAi::kNoSwing)
                        << d.timing;
                    EXPECT_GE(d.angle, -270.0f);
                    EXPECT_LE(d.angle, 90.0f);
                    EXPECT_GE(d.elevation, 0.0f);
                    EXPECT_LE(d.elevation, 45.0f);
                    if (d.timing != game::BatAi::kNoSwing) {
                        ++byStrength[s].swings;
                        byStrength[s].misses += d.timing == 0 ? 1 : 0;
                        byStrength[s].perfect += d.timing == 2 ? 1 : 0;
                    }
                }
            }
        }
    }
    // The stronger batsman misses less and times more of his strokes right.
    EXPECT_LT(byStrength[1].misses * 3, byStrength[0].misses * 2);
    EXPECT_GT(byStrength[1].perfect * 2, byStrength[0].perfect * 3);

    // A reset keeps the loft and puts the bat's yaw and roll back to 0.
    game::Controller& bat = *game::Controller::instance;
    bat.BatElevation(30);
    bat.HitTheBall(-120);
    bat.ResetBat();
    EXPECT_NEAR(bat.transform().eulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(bat.transform().eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(bat.transform().eulerAngles().z, 0.0f, 1e-3f);

    // The final's floor: no stroke below 15.
    restart();
    auto& settings = runtime().createObject("Forwarder").addComponent<game::Forwarder>();
    settings.Cup = true;
    settings.min = 15;
    harness().step();  // its creation hook keeps it across the scene load
    loadBalling();
    ASSERT_TRUE(game::BatAi::Cup);
    for (int i = 0; i < 300; ++i) {
        game::BatAi::instance->Batit();
        EXPECT_GE(game::BatAi::instance->elevation, 15.0f);
    }
}

// The scene values every delivery depends on, measured in the scene itself.
TEST_F(BowlingControls, TheVolumesAroundTheStrikerKeepTheirDistances) {
    loadBalling();
    const Box impact = boxOf("ImpactVolume");
    // No timing zone's edge within a step of the fastest ball (0.6) of the impact
    // volume's, so a swing never hangs on which of two events comes first.
    for (const char* zone : {"Zone-early", "Zone-nice", "Zone-perfect", "Zone-good"}) {
        const Box box = boxOf(zone);
        for (const float edge : {box.min.z, box.max.z}) {
            EXPECT_GT(std::min(std::abs(edge - impact.min.z), std::abs(edge - impact.max.z)), 0.6f) << zone;
        }
    }
    // The wide volume reaches in from beyond the impact volume's off edge to the
    // wide line, so no ball passes the striker in neither; and it lies behind
    // his latest swing, so a ball he reaches is struck before it gets there.
    const Box wide = boxOf("WideVolume");
    EXPECT_GT(wide.max.x, impact.min.x);
    EXPECT_GT(wide.min.z, boxOf("Zone-good").max.z);
    // The striker's move at a stroke (to marker x + 1.2) never takes him near the
    // wide, and the wide lies behind him.
    for (const float x : {-kMarkerBoundX, kMarkerBoundX}) {
        EXPECT_GT(x + 1.2f - scenes::batting::kStrikerRadius, wide.max.x + 0.5f);
    }
    EXPECT_GT(wide.min.z, scenes::batting::kStrikerStart.z + scenes::batting::kStrikerRadius);
    // Only the striker's stumps are a wicket.
    int stumps = 0;
    for (platform::GameObject* stump : runtime().findAllWithTag("Stump")) {
        EXPECT_GT(stump->transform().position().z, 18.0f);
        ++stumps;
    }
    EXPECT_EQ(stumps, 3);
    // One dismissal indicator for the ball, the umpire, every fielder and the keeper.
    platform::GameObject* indicator = ball().wicket;
    EXPECT_EQ(game::Wicketnoball::instance->wick, indicator);
    EXPECT_EQ(game::keeper::instance->wicket, indicator);
    for (platform::GameObject* fielder : game::feildset::instance->fielders) {
        EXPECT_EQ(fielder->getComponent<game::Fielder>()->wicket, indicator);
    }
    // The marker's drag surface lies under every control: a press on one is the control's.
    const platform::Widget* surface = runtime().find("MarkerSurface")->getComponent<platform::DragSurface>();
    for (const platform::Rect& control : {kBallSpeedSliderRect, kBallTypeButtonRect, kBowlButtonRect,
                                          kSwitchSideButtonRect, kTrajectoryButtonRect}) {
        const platform::Widget* pressed = runtime().widgetAt(control.center());
        EXPECT_NE(pressed, nullptr);
        EXPECT_NE(pressed, surface);
    }
    EXPECT_EQ(runtime().widgetAt(kMarkerSurface.center()), surface);
}

}  // namespace
