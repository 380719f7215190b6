// The stadium's colliders and materials, played on with a real ball.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/harness.h"
#include "platform/physics.h"
#include "platform/renderable.h"
#include "scenes/stadium.h"

namespace {

using platform::Vec3;

// Builds the stadium in a scene of its own and judges its surfaces mainly by what a live ball does
// on them. SetUp registers and loads that scene for each test, and addBall puts a ball into it.
// reboundHeight and rollDistance each play one ball to its end, take a single number from it and
// remove it, so two calls in a test share the harness but not a ball. The tests compare those
// numbers with each other and with the boundary's radii.
class StadiumTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.runtime().registerScene("ground", [](platform::Runtime& runtime) {
            runtime.physics().setGravity(Vec3(0, -20, 0));
            scenes::buildStadium(runtime);
        });
        harness.load("ground");
    }

    platform::GameObject& addBall(Vec3 position, Vec3 velocity) {
        platform::GameObject& ball = harness.runtime().createObject("ball");
        ball.setTag("Ball");
        ball.transform().setPosition(position);
        scenes::dressBall(ball);
        auto& body = ball.addComponent<platform::RigidBody>(0.16f);
        ball.addComponent<platform::Collider>(platform::Shape::sphere(0.036f))
            .setMaterial(scenes::ballMaterial());
        // The velocity is set after this step, so it replaces whatever speed gravity gave the ball
        // during it.
        harness.step();
        body.setVelocity(velocity);
        return ball;
    }

    // Highest point after the first bounce of a ball dropped from `height` at (x, z).
    float reboundHeight(float x, float z, float height) {
        platform::GameObject& ball = addBall(Vec3(x, height, z), Vec3(0.0f));
        auto* body = ball.getComponent<platform::RigidBody>();
        bool bounced = false;
        float highest = 0;
        // The first frame with upward speed marks the bounce, and the first downward one after it
        // the top of the rebound. A ball that does not rise within 240 frames gives 0.
        for (int frame = 0; frame < 240; ++frame) {
            harness.step();
            const float vy = body->velocity().y;
            if (!bounced && vy > 0) {
                bounced = true;
            }
            if (bounced) {
                highest = std::max(highest, ball.transform().position().y);
                if (vy < 0) {
                    break;
                }
            }
        }
        harness.runtime().destroy(ball);
        harness.step();
        return highest;
    }

    // Where a ball rolled from the pitch's middle comes to rest, as distance travelled.
    float rollDistance(float speed) {
        // x = 3 is beside the pitch, so the roll is on the outfield, and a height of one ball
        // radius sets the ball on the ground at y = 0.
        const Vec3 start(3.0f, 0.036f, render::kPitchCenterZ);
        platform::GameObject& ball = addBall(start, Vec3(speed, 0, 0));
        auto* body = ball.getComponent<platform::RigidBody>();
        // The cap of 1200 frames ends a roll that never slows to 0.05; the distance covered so far
        // is then returned.
        for (int frame = 0; frame < 60 * 20 && glm::length(body->velocity()) > 0.05f; ++frame) {
            harness.step();
        }
        const float distance = ball.transform().position().x - start.x;
        harness.runtime().destroy(ball);
        harness.step();
        return distance;
    }

    platform::Harness harness{7};
};

TEST_F(StadiumTest, TagsTheSurfacesTheGameJudgesBy) {
    platform::Runtime& runtime = harness.runtime();
    ASSERT_NE(runtime.findWithTag("Ground"), nullptr);
    ASSERT_NE(runtime.findWithTag("Pitch"), nullptr);
    EXPECT_GE(runtime.findAllWithTag("stadium").size(), 20u);
    // The pitch spans the stumps and the crease and stands proud of the outfield.
    const auto* pitch = runtime.findWithTag("Pitch")->getComponent<platform::Collider>();
    for (const Vec3 point : {Vec3(0, 0.01f, -1.4f), Vec3(0, 0.01f, 18.7f), Vec3(1.45f, 0.01f, 17.5f),
                             Vec3(-1.45f, 0.01f, 8.0f)}) {
        EXPECT_TRUE(pitch->containsPoint(point)) << point.x << ", " << point.z;
    }
    // With the points above at 0.01, this puts the pitch's top between 0.01 and 0.03, and the next
    // check its side between 1.45 and 1.6.
    EXPECT_FALSE(pitch->containsPoint(Vec3(0, 0.03f, 8)));
    EXPECT_FALSE(pitch->containsPoint(Vec3(1.6f, 0.01f, 8)));
}

TEST_F(StadiumTest, PitchBouncesFirmerThanTheOutfield) {
    const float onPitch = reboundHeight(0, 10, 3);
    const float onOutfield = reboundHeight(20, 10, 3);
    EXPECT_GT(onPitch, 1.0f);
    EXPECT_GT(onPitch, onOutfield * 1.8f);
    EXPECT_GT(onOutfield, 0.1f);
}

TEST_F(StadiumTest, GentleGroundStrokesStopBeforeTheRopeAndFirmOnesReachIt) {
    const float ropeFromStart = render::kBoundaryRadiusX - 3.0f;
    const float gentle = rollDistance(12);
    const float firm = rollDistance(32);
    EXPECT_LT(gentle, ropeFromStart * 0.6f) << gentle;
    EXPECT_GT(firm, ropeFromStart) << firm;
}

TEST_F(StadiumTest, AHitIntoTheStandsStopsThere) {
    // Lofted well over the rope: it comes down in the stands and stays beyond the boundary.
    platform::GameObject& ball = addBall(Vec3(0, 1, render::kPitchCenterZ), Vec3(30, 26, 0));
    // Without drag, 26 upwards against a gravity of 20 lands after about 2.6 seconds, so the rest
    // of the six is for settling.
    harness.runFor(6.0f);
    const Vec3 p = ball.transform().position();
    // Distance from the middle as a share of the elliptical boundary: exactly 1 on the rope, more
    // beyond it.
    const float reach =
        std::hypot(p.x / render::kBoundaryRadiusX, (p.z - render::kPitchCenterZ) / render::kBoundaryRadiusZ);
    EXPECT_GT(reach, 1.0f);
    EXPECT_LT(p.x, render::kBoundaryRadiusX + render::kStandsGap + 30.0f);
}

}  // namespace
