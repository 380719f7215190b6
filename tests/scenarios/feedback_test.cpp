// What the player is told in the real scene "batting": the grade of every swipe,
// the gauges inside their panel, the banner of each dismissal, the follow camera
// keeping the ball in the middle of its picture, and the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "batting/bal.h"
#include "fielding/feildset.h"
#include "fielding/fielde.h"
#include "fielding/keepe.h"
#include "match/over.h"
#include "match/wicketnoball.h"
#include "platform/camera.h"
#include "platform/widgets.h"
#include "presentation/cambal.h"
#include "presentation/first_ball_coach.h"
#include "presentation/movecam.h"
#include "presentation/replay.h"
#include "presentation/stroke_feedback.h"
#include "render/meshes.h"
#include "scenes/fielding_side.h"
#include "support/innings_fixture.h"

using platform::Vec2;
using platform::Vec3;

namespace {

const Vec3 kGoodLength{-0.5f, 0.0f, 14.5f};
constexpr float kMediumPace = 21.0f;

class Feedback : public testing_support::BattingSceneTest {
  protected:
    std::string gradeShown() {
        platform::GameObject* grade = runtime().findIncludingInactive("StrokeGrade");
        return grade->activeSelf() ? grade->getComponent<platform::Label>()->text : "";
    }

    // A swipe as a player makes it: the finger goes down and starts moving while
    // the ball is at `touchZ` (the timing zones grade from here), and the drag
    // reaches the stroke's length when it is at `swingZ`. Both in the input of
    // the frame after the ball got there, before that frame's physics.
    void swipeBetween(float touchZ, float swingZ, float dragAngle = 0) {
        const Vec2 from(640, 400);
        ASSERT_TRUE(runUntilBallZ(touchZ));
        runtime().input().queuePointer({platform::PointerPhase::Down, from, 0});
        runtime().input().queuePointer({platform::PointerPhase::Move, from + Vec2(0, -10), 0});
        harness().step();
        ASSERT_TRUE(runUntilBallZ(swingZ));
        harness().pointerMove(from + testing_support::dragForAngle(dragAngle, 160));
        harness().pointerUp(from + testing_support::dragForAngle(dragAngle, 160));
    }

    // The camera whose picture the player sees: the follow camera once it has it.
    const platform::Camera& shownCamera() {
        const platform::Camera& follow = *game::Movecam::instance->cams;
        return follow.enabled ? follow : *game::Cambal::instance->Came;
    }

    game::Fielde* holder() {
        for (platform::GameObject* entry : game::feildset::instance->fielders) {
            if (auto* fielder = entry->getComponent<game::Fielde>(); fielder->holder) {
                return fielder;
            }
        }
        return nullptr;
    }
};

TEST_F(Feedback, EverySwipeShowsItsGradeAndASwingThatFindsNothingShowsMissed) {
    struct Case {
        const char* timing;
        float touchZ;  // begun just before the zone that grades it
        float swingZ;
        const char* shown;
        bool connects;
    };
    for (const Case& c :
         {Case{"begun early", 9.6f, 15.3f, "Early", true},
          Case{"begun a little early", 12.1f, 15.3f, "Good", true},
          Case{"in time", 13.7f, 15.3f, "Perfect", true}, Case{"a little late", 15.3f, 15.8f, "Good", true},
          Case{"late", 16.4f, 17.0f, "Late", true},
          Case{"swung far too soon", 9.6f, 11.0f, "Too early", false},
          Case{"swung after it passed", 16.4f, 18.6f, "Too late", false}}) {
        SCOPED_TRACE(c.timing);
        restart();
        loadBatting();
        clearTheField();
        setDelivery(kGoodLength, kMediumPace, 0);
        ASSERT_TRUE(runUntilReleased());
        EXPECT_EQ(gradeShown(), "");
        swipeBetween(c.touchZ, c.swingZ);
        // A stroke graded only as the ball reaches the next zone shows a step later.
        harness().step(3);
        EXPECT_EQ(ball().toed, c.connects);
        EXPECT_EQ(gradeShown(), c.shown);
        // The gauges come with the first graded swipe, connected or not.
        EXPECT_TRUE(runtime().findIncludingInactive("TimingGauges")->activeSelf());
        // It stays up a moment, then clears; the next delivery starts blank.
        harness().runFor(game::StrokeFeedback::kShowSeconds + 0.1f);
        EXPECT_EQ(gradeShown(), "");
    }
}

// A new player: the first ball waits until he has read the coach and sent it
// away, then comes after the usual pause; the cue marks the moment to swipe
// until his first stroke that connects, and a later scene shows no coach.
TEST_F(Feedback, TheFirstBallWaitsForTheCoach) {
    game::FirstBallCoach::understoodThisRun = false;
    loadBatting();
    clearTheField();
    platform::GameObject* coach = runtime().findIncludingInactive("Coach");
    platform::GameObject* cue = runtime().findIncludingInactive("CoachCue");
    ASSERT_TRUE(coach->activeSelf());
    // However long he reads, nobody runs in.
    EXPECT_FALSE(harness().runUntil([&] { return game::bal::instance->isBallThrown; }, 20));
    EXPECT_EQ(game::Over::instance->ovrs, 0);
    setDelivery(kGoodLength, kMediumPace, 0);
    ASSERT_TRUE(harness().pressButton("CoachDismiss"));
    EXPECT_FALSE(coach->activeSelf());
    const double readAt = now();
    ASSERT_TRUE(harness().runUntil([&] { return game::bal::instance->isBallThrown; }, 3));
    EXPECT_GE(now() - readAt, ball().runUpDelay - 0.05);
    ASSERT_TRUE(runUntilReleased());
    ASSERT_TRUE(runUntilBallZ(10.0f));
    EXPECT_TRUE(cue->activeSelf());
    swipeBetween(13.7f, 15.3f);
    harness().step(3);
    ASSERT_TRUE(ball().toed);
    EXPECT_FALSE(cue->activeSelf());
    EXPECT_FALSE(coach->activeSelf());
    restart();
    loadBatting();
    EXPECT_FALSE(runtime().findIncludingInactive("Coach")->activeSelf());
    EXPECT_TRUE(harness().runUntil([&] { return game::bal::instance->isBallThrown; }, 3));
}

TEST_F(Feedback, GaugesStayInsideTheirPanelAtBothEndsOfTheirRanges) {
    loadBatting();
    const platform::Rect panel =
        runtime().findIncludingInactive("TimingGauges")->getComponent<platform::Image>()->rect;
    for (const char* name : {"TimingGauge-slid", "TimingGauge-slide"}) {
        SCOPED_TRACE(name);
        auto& gauge = *runtime().findIncludingInactive(name)->getComponent<platform::Slider>();
        EXPECT_GT(gauge.maximum, 1.0f);  // a range past 0..1 is what drew them off the panel
        for (const float value : {gauge.minimum, gauge.maximum}) {
            gauge.setValueSilently(value);
            const platform::Rect drawn = gauge.layout().bounds();
            EXPECT_GE(drawn.x, panel.x) << value;
            EXPECT_LE(drawn.x + drawn.width, panel.x + panel.width) << value;
            EXPECT_GE(drawn.y, panel.y) << value;
            EXPECT_LE(drawn.y + drawn.height, panel.y + panel.height) << value;
        }
        // Full at the top of its range, empty at the bottom.
        EXPECT_FLOAT_EQ(gauge.layout().knobX, gauge.layout().trackRight);
        gauge.setValueSilently(gauge.minimum);
        EXPECT_FLOAT_EQ(gauge.layout().knobX, gauge.layout().trackLeft);
        // Each gauge has its caption inside the panel too.
        const std::string caption =
            std::string("TimingGaugeLabel-") + (name + std::string("TimingGauge-").size());
        const platform::Rect label =
            runtime().findIncludingInactive(caption)->getComponent<platform::Label>()->rect;
        EXPECT_GE(label.x, panel.x);
        EXPECT_LE(label.x + label.width, gauge.rect.x);
    }
}

TEST_F(Feedback, EachDismissalNamesItselfOnTheBanner) {
    int gradedDismissals = 0;
    struct Case {
        const char* how;
        Vec3 target;
        float dragAngle;  // NAN: no swipe
        bool alongTheGround;
        const char* picture;
        // The bat's loft in degrees, in place of the control's: a thick edge flies on low.
        float batElevation = NAN;
    };
    for (const Case& c :
         {Case{"at off stump, unplayed", Vec3(-0.1f, 0, 17), NAN, false, "banner-bowled"},
          Case{"lofted to long-off", kGoodLength, 15, false, "banner-caught"},
          Case{"edged to the keeper", kGoodLength, -170, false, "banner-caught-behind", 8},
          Case{"on the pads in front of middle", Vec3(0.04f, 0, 15.5f), NAN, false, "banner-lbw"},
          Case{"played on", kGoodLength, -150, true, "banner-bowled"}}) {
        SCOPED_TRACE(c.how);
        restart();
        loadBatting();
        setField(scenes::batting::kSpreadField);
        if (c.alongTheGround) {
            game::ManagerScript::instance->ChangeBatElevation();
        }
        if (!std::isnan(c.batElevation)) {
            game::BatController::instance->BatElevation(c.batElevation);
        }
        setDelivery(c.target, c.target.z == 17 ? 20.0f : kMediumPace, 0);
        ASSERT_TRUE(runUntilReleased());
        if (!std::isnan(c.dragAngle)) {
            ASSERT_TRUE(runUntilBallZ(14.0f));
            swipe(c.dragAngle);
            ASSERT_TRUE(ball().toed);
        }
        platform::GameObject& banner = *runtime().findIncludingInactive("WicketBanner");
        ASSERT_TRUE(harness().runUntil([&] { return banner.activeSelf(); }, 6));
        EXPECT_EQ(banner.getComponent<platform::Image>()->picture, c.picture);
        EXPECT_EQ(game::Wicketnoball::instance->countwick, 1);
        // The stroke's grade, still up on a quick dismissal, reads clear of the banner and its names.
        harness().step();
        if (!gradeShown().empty()) {
            const platform::Rect grade =
                runtime().findIncludingInactive("StrokeGrade")->getComponent<platform::Label>()->rect;
            for (const platform::Rect& other :
                 {banner.getComponent<platform::Image>()->rect,
                  runtime().findIncludingInactive("WicketNames")->getComponent<platform::Label>()->rect}) {
                EXPECT_TRUE(grade.y >= other.y + other.height || grade.y + grade.height <= other.y)
                    << gradeShown() << " at y " << grade.y << " over a rect at y " << other.y;
            }
            ++gradedDismissals;
        }
    }
    // The edge to the keeper and the ball played on fall while their grade is still up.
    EXPECT_GE(gradedDismissals, 1);
}

// A player who swipes after the ball has bowled him sees "Too late" over the banner;
// when the replay starts it shows another moment, with no grade over it.
TEST_F(Feedback, TheGradeGoesWhenAReplayStarts) {
    game::ReplayDirector::recordsUnseen = true;
    restart();
    loadBatting();
    setDelivery(Vec3(-0.1f, 0, 17), 20.0f, 0);
    ASSERT_TRUE(runUntilReleased());
    platform::GameObject& banner = *runtime().findIncludingInactive("WicketBanner");
    platform::GameObject& tag = *runtime().findIncludingInactive("ReplayTag");
    ASSERT_TRUE(harness().runUntil([&] { return banner.activeSelf(); }, 6));
    swipe(0);
    harness().step(2);
    const std::string overTheBanner = gradeShown();
    const bool replayed = harness().runUntil([&] { return tag.activeSelf(); }, 6);
    game::ReplayDirector::recordsUnseen = false;
    ASSERT_TRUE(replayed);
    EXPECT_EQ(overTheBanner, "Too late");
    for (int frame = 0; frame < 30 && tag.activeSelf(); ++frame) {
        EXPECT_EQ(gradeShown(), "") << "frame " << frame;
        harness().step();
    }
}

TEST_F(Feedback, FollowCameraKeepsTheBallCentralAndItselfInsideTheGround) {
    struct Case {
        const char* stroke;
        float dragAngle;
        bool alongTheGround;
        float batSlider;
        bool handedOver;  // the follow camera takes the picture from the delivery camera
    };
    for (const Case& c :
         {Case{"straight drive", 0, true, 0.5f, true}, Case{"square cut", -90, true, 0.5f, true},
          Case{"lofted over long-on", -25, false, 0.9f, true}, Case{"lofted to cover", 50, false, 0.3f, true},
          Case{"edged", -140, true, 0.5f, false}}) {
        SCOPED_TRACE(c.stroke);
        restart();
        loadBatting();
        ASSERT_TRUE(harness().setSlider("BatSpeedSlider", c.batSlider));
        if (c.alongTheGround) {
            game::ManagerScript::instance->ChangeBatElevation();
        }
        setDelivery(kGoodLength, kMediumPace, 0);
        ASSERT_TRUE(runUntilReleased());
        ASSERT_TRUE(runUntilBallZ(14.0f));
        // Until the stroke the delivery camera keeps the picture, the ball in the bowler's hand or not.
        EXPECT_EQ(game::Cambal::instance->cont, 0);
        swipe(c.dragAngle);
        ASSERT_TRUE(ball().toed);
        int frames = 0;
        int followed = 0;
        bool fielderSeen = false;
        while (!ball().reseted && frames < 60 * 15 && game::ControllerScript::instance) {
            harness().step();
            ++frames;
            const platform::Camera& camera = shownCamera();
            followed += camera.gameObject().getComponent<game::Movecam>() ? 1 : 0;
            const Vec3 at = camera.gameObject().transform().position();
            // Inside the bowl: within the rope's ellipse, above the grass, below the stands' top.
            const float across = at.x / render::kBoundaryRadiusX;
            const float along = (at.z - render::kPitchCenterZ) / render::kBoundaryRadiusZ;
            ASSERT_LT(across * across + along * along, 1.0f) << frames;
            ASSERT_GT(at.y, 0.5f) << frames;
            if (ball().reseted) {
                break;
            }
            // The ball in the central part of the picture, clear of the HUD at its edges.
            const Vec3 seen = camera.worldToViewportPoint(ball().transform().position());
            ASSERT_GT(seen.z, 0) << frames;
            ASSERT_GE(seen.x, 0.1f) << frames;
            ASSERT_LE(seen.x, 0.9f) << frames;
            ASSERT_GE(seen.y, 0.1f) << frames;
            ASSERT_LE(seen.y, 0.9f) << frames;
            // The fielder who takes it is in the picture as he does.
            if (game::Fielde* fielder = holder(); fielder && !fielderSeen) {
                fielderSeen = true;
                const Vec3 body =
                    camera.worldToViewportPoint(fielder->transform().position() + Vec3(0, 0.9f, 0));
                EXPECT_GT(body.x, 0.0f);
                EXPECT_LT(body.x, 1.0f);
                EXPECT_GT(body.y, 0.0f);
                EXPECT_LT(body.y, 1.0f);
            }
        }
        EXPECT_EQ(followed > 0, c.handedOver);
    }
}

TEST_F(Feedback, KeysPressTheControlsTheyNameOnlyWhenShown) {
    loadBatting();
    clearTheField();
    ASSERT_TRUE(runUntilReleased());
    // The run button is not offered for an unplayed ball: space does nothing.
    harness().pressKey("space");
    EXPECT_EQ(striker().cont, 0);
    ASSERT_TRUE(ballDiesBehindTheStumps());
    ASSERT_TRUE(harness().runUntil([&] { return ball().retbu->activeSelf(); }, 10));
    harness().pressKey("r");
    EXPECT_FALSE(ball().isBallThrown);
    EXPECT_FALSE(ball().retbu->activeSelf());
}

}  // namespace
