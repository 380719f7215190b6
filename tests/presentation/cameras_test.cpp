// The follow camera's zoom and sides, and the delivery camera's glide and
// hand-over, on a small set of cameras with real projection.
#include <gtest/gtest.h>

#include <vector>

#include "platform/camera.h"
#include "platform/harness.h"
#include "presentation/audio_manager_script.h"
#include "presentation/cam.h"
#include "presentation/cambal.h"
#include "presentation/movecam.h"

using platform::Vec3;

namespace {

// Loads one small scene for every test: a ball, a delivery camera that watches it, a follow camera
// that starts out not shown, and a hand-over object joining the two. The pointers belong to the
// runtime's objects and are filled by the scene function, so they are usable only after the load
// at the end of the constructor.
class Cameras : public ::testing::Test {
  protected:
    Cameras() {
        // The function captures this and writes the fixture's pointers. That works because the
        // constructor's body runs after the members' nullptr initialisers, which would otherwise
        // wipe what it stored.
        harness.runtime().registerScene("cameras", [this](platform::Runtime& runtime) {
            ball = &runtime.createObject("Ball");
            ball->transform().setPosition(Vec3(0, 2, 10));
            delivery = &runtime.createObject("DeliveryCamera");
            delivery->setTag("MainCamera");
            delivery->transform().setPosition(Vec3(0, 4, -20));
            delivery->transform().lookAt(Vec3(0, 0, 5));
            delivery->addComponent<platform::Camera>().fieldOfView = 30;
            auto& glide = delivery->addComponent<game::Cambal>();
            glide.bant = &ball->transform();
            follow = &runtime.createObject("FollowCamera");
            follow->transform().setPosition(Vec3(17, 9, 8));
            followView = &follow->addComponent<platform::Camera>();
            // The delivery camera has the view first; the follow view comes on only at the
            // hand-over, or when a test enables it itself.
            followView->enabled = false;
            follow->addComponent<game::Movecam>().ball = ball;
            auto& handOver = runtime.createObject("HandOver").addComponent<game::Cam>();
            handOver.mann = delivery;
            handOver.sec = followView;
        });
        harness.load("cameras");
    }
    game::Movecam& followCamera() { return *game::Movecam::instance; }
    game::Cambal& glide() { return *game::Cambal::instance; }

    platform::Harness harness{5, 1.0f / 60};
    platform::GameObject* ball = nullptr;
    platform::GameObject* delivery = nullptr;
    platform::GameObject* follow = nullptr;
    platform::Camera* followView = nullptr;
};

TEST_F(Cameras, ZoomStepsByAFixedAmountPerFrameToItsBounds) {
    // The scene leaves this view off, and a view that is off holds its zoom, so without this line
    // no case would move.
    followView->enabled = true;
    struct Case {
        bool out;
        float from, to;
    };
    // The step is 0.8 and the bound is tested before it is taken, so a step may end past the
    // bound. Zooming in stops at 8.8, yet 8.9 still goes to 8.1; zooming out stops at 60, yet 59.5
    // still goes to 60.3.
    for (const Case& c : std::vector<Case>{{false, 8.8f, 8.8f},
                                           {false, 8.9f, 8.1f},
                                           {false, 30, 29.2f},
                                           {true, 60, 60},
                                           {true, 59.5f, 60.3f},
                                           {true, 8.8f, 9.6f}}) {
        followCamera().zout = c.out;
        followView->fieldOfView = c.from;
        harness.step();
        EXPECT_NEAR(followView->fieldOfView, c.to, 1e-4f) << c.from;
    }
    // Whatever the frame time.
    followCamera().zout = false;
    followView->fieldOfView = 40;
    // A frame six times as long must still take one step, 40 to 39.2. A step scaled by time would
    // take 4.8 and give 35.2.
    harness.setFrameSeconds(0.1f);
    harness.step();
    EXPECT_NEAR(followView->fieldOfView, 39.2f, 1e-4f);
}

TEST_F(Cameras, StoppedOrSwitchedOffItHoldsItsZoomButStillTurnsToTheBall) {
    // Each pass tests one reason alone: first shown but stopped, then not stopped but not shown.
    // Either must be enough to hold the zoom.
    for (bool stopped : {true, false}) {
        followView->enabled = stopped;  // stopped while shown, or simply not shown
        followCamera().stp = stopped;
        followView->fieldOfView = 30;
        ball->transform().setPosition(Vec3(-20, 1.0f, 40));
        harness.step();
        EXPECT_EQ(followView->fieldOfView, 30);
        // A ball on the ground, or at height 1, is looked at from 1.05.
        const Vec3 towards = glm::normalize(Vec3(-20, 1.05f, 40) - follow->transform().position());
        // The dot product of two unit vectors is the cosine of the angle between them, so this
        // allows about a quarter of a degree.
        EXPECT_GT(glm::dot(follow->transform().forward(), towards), 0.99999f);
    }
    ball->transform().setPosition(Vec3(-20, 6, 40));
    harness.step();
    EXPECT_GT(glm::dot(follow->transform().forward(),
                       glm::normalize(Vec3(-20, 6, 40) - follow->transform().position())),
              0.99999f);
}

TEST_F(Cameras, EachResetPutsItAtARandomSideKeepingItsHeightAndDepth) {
    int left = 0, right = 0;
    // Zoom direction and field of view are set wrong before each reset, so the checks below pass
    // only if the reset itself restores them.
    for (int reset = 0; reset < 40; ++reset) {
        followCamera().zout = true;
        followView->fieldOfView = 20;
        followCamera().Resercam();
        const Vec3 at = follow->transform().position();
        (at.x > 0 ? right : left) += 1;
        // Exact comparison is possible because a reset changes only the sign of x; 17, 9 and 8 are
        // the scene's own values.
        EXPECT_EQ(std::abs(at.x), 17.0f);
        EXPECT_EQ(at.y, 9.0f);
        EXPECT_EQ(at.z, 8.0f);
        EXPECT_EQ(followCamera().startPosition, at);
        EXPECT_FALSE(followCamera().zout);
        EXPECT_EQ(followView->fieldOfView, 60.0f);
    }
    // An even draw gives about 20 on each side of 40, so more than 5 leaves wide room for chance
    // while still catching a camera stuck on one side.
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
}

TEST_F(Cameras, TheGlideReachesTheRaisedViewInAboutOneAndTwoThirdSeconds) {
    const Vec3 rest = delivery->transform().position();
    const platform::Quat rotation = delivery->transform().rotation();
    glide().yes = true;
    // Evenly over 1 2/3 s: three fifths of the way after a second, short of the view
    // a frame or two before the end, there at it.
    const float whole = glm::distance(rest, game::Cambal::kZoomedView);
    harness.runFor(1.0f);
    EXPECT_NEAR(glm::distance(delivery->transform().position(), rest), 0.6f * whole, 0.02f * whole);
    // Now 1.6 s in, the glide has covered 0.96 of the way. The 0.04 left is clearly more than the
    // 0.02 asked for.
    harness.runFor(0.6f);
    EXPECT_GT(glm::distance(delivery->transform().position(), game::Cambal::kZoomedView), 0.02f * whole);
    harness.runFor(0.1f);
    EXPECT_LT(glm::distance(delivery->transform().position(), game::Cambal::kZoomedView), 1e-4f);
    // A further second shows that the camera stays at the view and does not run on past it.
    harness.runFor(1.0f);
    EXPECT_LT(glm::distance(delivery->transform().position(), game::Cambal::kZoomedView), 1e-4f);
    EXPECT_EQ(delivery->transform().rotation(), rotation);
    // Reset twice is reset once.
    glide().ResetCamera();
    glide().ResetCamera();
    EXPECT_EQ(delivery->transform().position(), rest);
    EXPECT_FALSE(glide().yes);
    EXPECT_EQ(glide().interpolationValue, 0);
    EXPECT_EQ(glide().cont, 0);
}

TEST_F(Cameras, HandOverOnceWhenTheWatchedObjectLeavesTheViewAndBackAtTheReset) {
    // The scene never sets Came, so it must have been filled in by the time the load returns.
    const platform::Camera& view = *glide().Came;
    // On the edge of the view counts as in it.
    const float depth = 20;
    const Vec3 centre = delivery->transform().position() + delivery->transform().forward() * depth;
    // Half of the 30 degree field of view is 15 degrees, so at depth 20 the view reaches about
    // 5.36 up from its centre. The factor 0.999 puts the ball just inside, at a viewport height of
    // 0.9995.
    const float halfHeight = depth * std::tan(15 * platform::kRadiansPerDegree);
    ball->transform().setPosition(centre + delivery->transform().up() * (halfHeight * 0.999f));
    EXPECT_NEAR(view.worldToViewportPoint(ball->transform().position()).y, 1.0f, 1e-3f);
    harness.step();
    EXPECT_EQ(glide().cont, 0);
    EXPECT_TRUE(delivery->activeSelf());
    // Behind the camera is out of it, even straight behind.
    ball->transform().setPosition(delivery->transform().position() - delivery->transform().forward() * 5.0f);
    // With a perspective divide, a point straight behind lands in the middle of the view, so x and
    // y alone would count it as seen. The depth has to decide.
    harness.step();
    EXPECT_EQ(glide().cont, 1);
    EXPECT_FALSE(delivery->activeSelf());
    EXPECT_TRUE(followView->enabled);
    // Once per delivery; after the reset it can happen again.
    glide().ResetCamera();
    EXPECT_TRUE(delivery->activeSelf());
    EXPECT_FALSE(followView->enabled);
    // The ball is still behind the camera, so one step hands over again. A count of 1 and not 2
    // shows that the reset cleared it.
    harness.step();
    EXPECT_EQ(glide().cont, 1);
    EXPECT_FALSE(delivery->activeSelf());
}

TEST(Sounds, EachHolderPlaysItsOwnClipFromTheStart) {
    platform::Harness harness;
    harness.runtime().registerScene("sounds", [](platform::Runtime& runtime) {
        auto& sounds = runtime.createObject("AudioManager").addComponent<game::AudioManagerScript>();
        platform::GameObject& bounce = runtime.createObject("Bounce", &sounds.gameObject());
        bounce.addComponent<platform::AudioSource>("bounce");
        platform::GameObject& hit = runtime.createObject("BatHit", &sounds.gameObject());
        hit.addComponent<platform::AudioSource>("bat");
        sounds.bounceAudioHolder = &bounce;
        sounds.batHitAudioHolder = &hit;
    });
    harness.load("sounds");
    ASSERT_TRUE(game::AudioManagerScript::instance);
    game::AudioManagerScript::instance->PlayBounceAudio();
    game::AudioManagerScript::instance->PlayBounceAudio();
    game::AudioManagerScript::instance->PlayBatHitAudio();
    // Both bounce calls fall in the same frame, so the second must start the clip again even
    // though the first has had no time to finish.
    EXPECT_EQ(harness.runtime().audio().playCount("bounce"), 2);
    EXPECT_EQ(harness.runtime().audio().playCount("bat"), 1);
    // The scene sets only the holders; the script has to find the audio source on its holder by
    // itself.
    EXPECT_EQ(game::AudioManagerScript::instance->bounceAudioSource->playCount(), 2);
}

}  // namespace
