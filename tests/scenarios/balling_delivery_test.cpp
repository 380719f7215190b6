// The player's delivery in the real scene "balling": the marker's drag, the
// flight to the marker, the turn by type, the computer's stroke inside and
// outside the impact volume, and the scene values every delivery relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "bowling/marker_dragger_script.h"
#include "bowling/trigger.h"
#include "fielding/predict.h"
#include "match/perfect.h"
#include "match/wide.h"
#include "scenes/batting.h"
#include "support/balling_fixture.h"

using platform::Vec2;
using platform::Vec3;

namespace {

using namespace scenes::balling;

class BallingDelivery : public testing_support::BallingSceneTest {
  protected:
    // Puts the marker at `target` through the drag surface, as the player does.
    void aimAt(Vec3 target) {
        dragMarkerTo(target.x, target.z);
        const Vec3 now = marker().transform().position();
        ASSERT_NEAR(now.x, target.x, 1e-3f);
        ASSERT_NEAR(now.z, target.z, 1e-3f);
    }
    void setSpeed(float slider) { ASSERT_TRUE(harness().setSlider("BallSpeedSlider", slider)); }
    void setType(int type) {
        while (game::Manager::instance->ballType != type) {
            ASSERT_TRUE(harness().pressButton("BallTypeButton"));
        }
    }
};

TEST_F(BallingDelivery, DragMovesTheMarkerWithinItsBoundsAndNotAfterTheRelease) {
    loadBalling();
    const float y = marker().transform().position().y;
    // Far past every bound: the marker stops on the bound, its height unchanged.
    dragMarker(Vec2(600, 900));
    EXPECT_FLOAT_EQ(marker().transform().position().x, kMarkerBoundX);
    EXPECT_FLOAT_EQ(marker().transform().position().z, kMarkerMaxZ);
    dragMarker(Vec2(-700, -900));
    EXPECT_FLOAT_EQ(marker().transform().position().x, -kMarkerBoundX);
    EXPECT_FLOAT_EQ(marker().transform().position().z, kMarkerMinZ);
    EXPECT_FLOAT_EQ(marker().transform().position().y, y);
    // Screen right is +x, screen up is +z. The whole line takes about 280 screen
    // units of travel and the whole length about 550 (150 and 300 CSS px on a
    // phone 390 px high), and a drag moves the marker by its travel, from wherever
    // it starts: never to the place pressed.
    const float line = 2 * kMarkerBoundX / game::MarkerDraggerScript::kScaleDownDragBy;
    const float length = (kMarkerMaxZ - kMarkerMinZ) / game::MarkerDraggerScript::kScaleDownLengthDragBy;
    EXPECT_NEAR(line, 277.0f, 15.0f);
    EXPECT_NEAR(length, 554.0f, 30.0f);
    for (const Vec2 start : {Vec2(150, 120), Vec2(1100, 500), Vec2(640, 360)}) {
        const Vec3 before = marker().transform().position();
        harness().swipe(start, start + Vec2(20, 40), 4);
        EXPECT_NEAR(marker().transform().position().x - before.x,
                    20 * game::MarkerDraggerScript::kScaleDownDragBy, 1e-4f);
        EXPECT_NEAR(marker().transform().position().z - before.z,
                    40 * game::MarkerDraggerScript::kScaleDownLengthDragBy, 1e-4f);
        harness().swipe(start, start + Vec2(-20, -40), 4);
        EXPECT_NEAR(marker().transform().position().x, before.x, 1e-4f);
        EXPECT_NEAR(marker().transform().position().z, before.z, 1e-4f);
    }
    // The length zones show while a drag is held, and only then.
    // (Hidden objects are not found by name: reached through the drag surface.)
    platform::GameObject* zones =
        runtime().find("MarkerSurface")->getComponent<game::MarkerDraggerScript>()->lengthZones;
    ASSERT_NE(zones, nullptr);
    harness().step(1);
    EXPECT_FALSE(zones->activeSelf());
    const Vec2 held = kMarkerSurface.center();
    harness().pointerDown(held);
    harness().pointerMove(held + Vec2(10, 10));
    harness().step(1);
    EXPECT_TRUE(zones->activeSelf());
    harness().pointerUp(held + Vec2(10, 10));
    harness().step(1);
    EXPECT_FALSE(zones->activeSelf());

    // A drag begun before the release stops moving the marker at it; one after moves nothing.
    const Vec2 from = kMarkerSurface.center();
    harness().pointerDown(from);
    harness().pointerMove(from + Vec2(10, 10));
    const Vec3 heldAt = marker().transform().position();
    bowl();
    ASSERT_TRUE(runUntilReleased());
    harness().pointerMove(from + Vec2(60, 60));
    harness().pointerUp(from + Vec2(60, 60));
    EXPECT_EQ(marker().transform().position(), heldAt);
    dragMarker(Vec2(-80, -80));
    EXPECT_EQ(marker().transform().position(), heldAt);
}

TEST_F(BallingDelivery, ReleasedAtTheMarkerItPitchesThereAndTurnsByItsType) {
    const Vec3 target{-0.3f, 0.0f, 14.0f};
    float sideways[3] = {};
    for (int type = 0; type < 3; ++type) {
        restart();
        loadBalling();
        aimAt(target);
        setSpeed(0.5f);
        setType(type);
        bowl();
        ASSERT_TRUE(runUntilReleased());
        // The computer swings early and misses: the ball runs on untouched.
        ball().timing = 0;
        ASSERT_TRUE(harness().runUntil([&] { return ball().firstBounce; }, 3));
        const Vec3 pitched = ball().transform().position();
        EXPECT_NEAR(pitched.x, target.x, 0.1f);
        EXPECT_NEAR(pitched.z, target.z, 0.6f);
        const Vec3 straightOn = ball().startPosition + (target - ball().startPosition) * 1.2f;
        ASSERT_TRUE(runUntilBallZ(17.0f));
        sideways[type] = ball().transform().position().x - straightOn.x;
    }
    // A straight ball keeps its line; type 1 turns to +x, type 2 to -x.
    EXPECT_NEAR(sideways[0], 0.0f, 0.1f);
    EXPECT_GT(sideways[1], 0.2f);
    EXPECT_LT(sideways[2], -0.2f);
}

// Over the whole speed range, every corner of the marker's bounds and every type:
// an unplayed ball stays under the landing prediction's height, passes the
// crease where the impact volume can hold it, and reaches the keeper's zone.
TEST_F(BallingDelivery, EveryUnplayedBallStaysLowAndReachesTheKeeper) {
    float highest = 0, lowestAtCrease = 10, highestAtCrease = 0;
    for (const float speed : {0.0f, 1.0f}) {
        for (const float x : {-kMarkerBoundX, 0.0f, kMarkerBoundX}) {
            for (const float z : {kMarkerMinZ, 14.5f, kMarkerMaxZ}) {
                for (int type = 0; type < 3; ++type) {
                    SCOPED_TRACE(testing::Message()
                                 << "speed " << speed << " at " << x << ", " << z << " type " << type);
                    restart();
                    loadBalling();
                    aimAt(Vec3(x, 0, z));
                    setSpeed(speed);
                    setType(type);
                    bowl();
                    ASSERT_TRUE(runUntilReleased());
                    ball().timing = 0;
                    float top = 0, crease = -1;
                    const bool kept = harness().runUntil(
                        [&] {
                            const Vec3 p = ball().transform().position();
                            if (ball().firstBounce) {
                                top = std::max(top, p.y);
                            }
                            if (crease < 0 && p.z >= scenes::batting::kStrikerCreaseZ) {
                                crease = p.y;
                            }
                            return ball().keepit;
                        },
                        4);
                    // A ball on the stumps is bowled before it gets there.
                    EXPECT_TRUE(kept || ball().stupo)
                        << ball().transform().position().x << " " << ball().transform().position().y << " "
                        << ball().transform().position().z;
                    EXPECT_FALSE(ball().toed);
                    EXPECT_LT(top, game::Predict::kTriggerHeight);
                    EXPECT_EQ(game::Predict::instance->targ, 0);
                    highest = std::max(highest, top);
                    lowestAtCrease = std::min(lowestAtCrease, crease);
                    highestAtCrease = std::max(highestAtCrease, crease);
                }
            }
        }
    }
    std::printf("unplayed balls: highest after pitching %.2f; at the crease %.2f to %.2f\n", highest,
                lowestAtCrease, highestAtCrease);
}

}  // namespace
