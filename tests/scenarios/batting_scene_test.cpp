// The scene values of "batting" that could quietly break play: the timing window,
// the impact volume's switched collider, the wide volume's drift, the height of
// the bowled ball, the stumps, the bowler's run-up and the gravity settings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "batting/balai.h"
#include "match/stumps_controller_script.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/sdl_audio.h"
#include "scenes/batting.h"
#include "scenes/figure.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

struct Delivery {
    const char* name;
    Vec3 target;
    float speed;
    int type;
};

// The corners of what the computer bowls, and a few deliveries from the middle.
std::vector<Delivery> deliverySpace() {
    std::vector<Delivery> space;
    for (float speed : {game::balai::kMinimumBallSpeed, game::balai::kMaximumBallSpeed}) {
        for (float z : {game::balai::kMinimumTargetZ, 14.5f, game::balai::kMaximumTargetZ}) {
            for (float x : {game::balai::kMinimumTargetX, game::balai::kMaximumTargetX}) {
                for (int type : {0, 1}) {
                    space.push_back({"corner", Vec3(x, 0, z), speed, type});
                }
            }
        }
    }
    return space;
}

class BattingScene : public testing_support::BattingSceneTest {
  protected:
    // Bowls `delivery` in a freshly loaded scene and stops at its release.
    void bowl(const Delivery& delivery) {
        restart();
        loadBatting();
        // The ball's own flight, with no keeper to take it.
        clearTheField();
        // Along the ground, so that he stays in his crease to the tossed-up spinner:
        // these are the crease's windows (down the pitch he meets it on the full).
        game::ManagerScript::instance->ChangeBatElevation();
        setDelivery(delivery.target, delivery.speed, delivery.type);
        ASSERT_TRUE(runUntilReleased());
    }

    // Frames after the release at whose end a stroke would connect: the ball
    // inside the impact volume and within the bat's reach.
    std::vector<int> connectingFrames(int frames = 90) {
        std::vector<int> found;
        const auto* bat = game::BatController::instance.get();
        for (int frame = 1; frame <= frames; ++frame) {
            harness().step();
            // The bat's own reach: it goes down the pitch with a charging striker.
            if (game::perfect::instance->inimpact && bat->ballWithinReach()) {
                found.push_back(frame);
            }
        }
        return found;
    }

    // Bowls again and swipes so that the stroke comes on the state at the end of `frame`.
    bool strikeOnFrame(const Delivery& delivery, int frame) {
        bowl(delivery);
        // The swipe's press takes a frame, its first move begins the drag and its
        // second reaches the minimum drag: the stroke sees the end of the frame before.
        harness().step(frame - 2);
        swipe(45);
        return ball().toed;
    }
};

TEST_F(BattingScene, TimingWindowIsAHumanSwipeWide) {
    const std::vector<Delivery> deliveries = {
        {"fast and short", Vec3(-0.84f, 0, 11.4f), 28, 0},
        {"good length", Vec3(-0.5f, 0, 14.5f), 21, 0},
        {"slow and full", Vec3(-0.5f, 0, 17.0f), 15, 1},
        {"fast full toss", Vec3(-0.5f, 0, 19.0f), 28, 0},
    };
    for (const Delivery& delivery : deliveries) {
        SCOPED_TRACE(delivery.name);
        bowl(delivery);
        const std::vector<int> frames = connectingFrames();
        ASSERT_FALSE(frames.empty());
        // One unbroken run of frames.
        EXPECT_EQ(frames.back() - frames.front() + 1, static_cast<int>(frames.size()));
        const float windowMs = static_cast<float>(frames.size()) * harness().frameSeconds() * 1000.0f;
        RecordProperty(std::string("window_ms_") + delivery.name, std::to_string(windowMs));
        EXPECT_GE(windowMs, 45.0f);
        EXPECT_LE(windowMs, 260.0f);
        // A real swipe on the window's edges connects; one a frame outside misses.
        EXPECT_TRUE(strikeOnFrame(delivery, frames.front()));
        EXPECT_TRUE(strikeOnFrame(delivery, frames.back()));
        EXPECT_FALSE(strikeOnFrame(delivery, frames.front() - 1));
        EXPECT_FALSE(strikeOnFrame(delivery, frames.back() + 1));
    }
}

TEST_F(BattingScene, ImpactVolumeStillConnectsAfterBallsHavePassedThrough) {
    loadBatting();
    platform::Collider* impact = runtime().find("ImpactVolume")->getComponent<platform::Collider>();
    for (int delivery = 0; delivery < 2; ++delivery) {
        ASSERT_TRUE(runUntilReleased());
        ASSERT_TRUE(settleDelivery());
    }
    EXPECT_FALSE(game::perfect::instance->beet->enabled());  // what it switches off plays no part
    EXPECT_TRUE(impact->enabled());
    setDelivery(Vec3(-0.5f, 0, 14.5f), 21, 0);
    ASSERT_TRUE(runUntilReleased());
    ASSERT_TRUE(runUntilBallZ(14.0f));
    swipe(45);
    EXPECT_TRUE(ball().toed);
}

TEST_F(BattingScene, StrikerNeverReachesTheWideVolume) {
    loadBatting();
    const platform::GameObject* wide = runtime().findIncludingInactive("WideVolume");
    const platform::Collider* volume = wide->getComponent<platform::Collider>();
    const float volumeInnerX = wide->transform().position().x + volume->shape().size.x * 0.5f;
    const float volumeOuterX = wide->transform().position().x - volume->shape().size.x * 0.5f;
    const platform::Collider* body = striker().gameObject().getComponent<platform::Collider>();
    ASSERT_TRUE(body->isTrigger());
    // Every x the game stands him at: his guard, and in line with the widest and
    // narrowest pitching targets at a stroke; runs keep his x.
    for (float x : {scenes::batting::kStrikerStart.x, game::balai::kMinimumTargetX + 1.2f,
                    game::balai::kMaximumTargetX + 1.2f}) {
        const float reach = body->shape().radius;
        EXPECT_TRUE(x - reach > volumeInnerX || x + reach < volumeOuterX) << x;
    }
    // And the volume lies beside him, where a wide passes.
    EXPECT_LT(volumeInnerX, scenes::batting::kStrikerStart.x);
    EXPECT_GT(wide->transform().position().z, 16.5f);
    EXPECT_LT(wide->transform().position().z, 18.7f);
}

TEST_F(BattingScene, BowledBallArrivesHittableAndStaysBelowThePredictionHeight) {
    for (const Delivery& delivery : deliverySpace()) {
        SCOPED_TRACE(testing::Message() << "target " << delivery.target.x << "," << delivery.target.z
                                        << " speed " << delivery.speed << " type " << delivery.type);
        bowl(delivery);
        float highest = 0;
        float heightAtCrease = -1;
        bool crossedImpactOrWide = false;
        const platform::Collider* impact = runtime().find("ImpactVolume")->getComponent<platform::Collider>();
        const platform::Collider* wide =
            runtime().findIncludingInactive("WideVolume")->getComponent<platform::Collider>();
        const double release = now();
        while (ball().transform().position().z < 21.5f && now() - release < 3) {
            harness().step();
            const Vec3 p = ball().transform().position();
            highest = std::max(highest, p.y);
            if (heightAtCrease < 0 && p.z >= scenes::batting::kStrikerCreaseZ) {
                heightAtCrease = p.y;
            }
            crossedImpactOrWide = crossedImpactOrWide || impact->containsPoint(p) || wide->containsPoint(p);
        }
        EXPECT_LT(highest, 2.6f);
        EXPECT_GT(heightAtCrease, 0.05f);
        EXPECT_LT(heightAtCrease, 1.6f);
        EXPECT_TRUE(crossedImpactOrWide);
        // Every delivery pitches with its bounce, full tosses included (they pitch behind the crease).
        EXPECT_TRUE(ball().firstBounce || ball().stupo);
        EXPECT_TRUE(ball().rb->useGravity());
    }
}

TEST_F(BattingScene, StumpsStandStillUntilStruckAndTheResetStandsThemUp) {
    loadBatting();
    const auto* controller = game::StumpsControllerScript::instance.get();
    ASSERT_EQ(controller->stumps.size(), 6u);
    harness().runFor(2.0f);
    for (std::size_t i = 0; i < controller->stumps.size(); ++i) {
        EXPECT_EQ(controller->stumps[i]->transform().position(), controller->defaultStumpPositions[i]);
    }
    // At off stump, a full length: past his pads, through the gate.
    setDelivery(Vec3(-0.1f, 0, 17.0f), 20, 0);
    ASSERT_TRUE(runUntilReleased());
    ASSERT_TRUE(harness().runUntil([&] { return ball().stupo; }, 3));
    EXPECT_TRUE(game::Wicketnoball::instance->wicket);
    EXPECT_TRUE(runtime().findIncludingInactive("WicketBanner")->activeSelf());
    EXPECT_GE(runtime().audio().playCount(platform::kBatHitClip), 1);  // the stumps' own crack
    harness().runFor(1.5f);
    float lowest = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        lowest = std::min(lowest, controller->stumps[i]->transform().up().y);
    }
    EXPECT_LT(lowest, 0.5f);  // a struck stump falls

    ASSERT_TRUE(settleDelivery());
    harness().runFor(3.0f);  // and, stood up, stays up
    for (std::size_t i = 0; i < controller->stumps.size(); ++i) {
        const platform::GameObject* stump = controller->stumps[i];
        EXPECT_LT(glm::distance(stump->transform().position(), controller->defaultStumpPositions[i]), 1e-3f)
            << i;
        EXPECT_GT(stump->transform().up().y, 0.9999f) << i;
        EXPECT_FALSE(stump->getComponent<platform::RigidBody>()->useGravity()) << i;
    }
}

TEST_F(BattingScene, RunUpCarriesTheBowlerToTheReleaseAtAnyFrameRate) {
    for (float framesPerSecond : {24.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(framesPerSecond);
        restart();
        harness().setFrameSeconds(1.0f / framesPerSecond);
        loadBatting();
        ASSERT_TRUE(runUntilReleased());
        const game::bal& bowler = *game::bal::instance;
        // Released near the bowling crease...
        EXPECT_NEAR(bowler.transform().position().z, scenes::batting::kBowlerCreaseZ, 0.5f);
        harness().runFor(2.0f);
        // ...and stopped before running down the pitch.
        EXPECT_LT(bowler.transform().position().z, 1.5f);
        EXPECT_EQ(bowler.gameObject().getComponent<platform::Animator>()->currentStateName(), "follow");
    }
}

TEST_F(BattingScene, GravityAndPlanarGravity) {
    loadBatting();
    EXPECT_EQ(runtime().physics().gravity(), Vec3(0, -20, 0));
    // The landing prediction's refinement ends only because this is positive.
    EXPECT_FLOAT_EQ(runtime().physics().planarGravity(), 9.81f);
    EXPECT_FALSE(ball().rb->useGravity());
}

}  // namespace
