// The dismissals of both innings scenes, played in the real scenes: leg before
// wicket given and not given, the keeper's catch off the edge and never off a
// ball along the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "batsmen/striker_charge.h"
#include "fielding/keepe.h"
#include "fielding/keeper.h"
#include "match/boundary.h"
#include "match/lbw.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/wicketnoball.h"
#include "platform/animation.h"
#include "platform/renderable.h"
#include "scenes/batting.h"
#include "scenes/innings_parts.h"
#include "support/balling_fixture.h"
#include "support/innings_fixture.h"

using platform::Vec3;

namespace {

// --- the umpire's reading, on its own ---

TEST(LbwReading, OutOnlyWhenTheBallWouldHitTheStumpsAndPitchedAndStruckInLine) {
    const game::WicketLine wicket = scenes::innings::strikersWicketLine();
    struct Case {
        const char* name;
        bool pitched;
        float pitchedX;
        Vec3 impact;
        Vec3 velocity;
        bool wouldHit;
        bool out;
    };
    const float knee = 0.35f;
    for (const Case& c : {
             Case{"straight at middle", true, 0.0f, Vec3(0.02f, knee, 17.3f), Vec3(0, 1, 30), true, true},
             Case{"a full toss at leg stump", false, 0.0f, Vec3(0.1f, knee, 17.3f), Vec3(0, 0, 30), true,
                  true},
             Case{"pitched outside leg, turning in", true, 0.4f, Vec3(0.05f, knee, 17.3f), Vec3(-2, 1, 30),
                  true, false},
             Case{"struck outside leg", true, 0.0f, Vec3(0.3f, knee, 17.3f), Vec3(-6, 1, 30), true, false},
             Case{"angled past leg stump", true, 0.0f, Vec3(0.1f, knee, 17.3f), Vec3(3, 1, 30), false, false},
             Case{"going over the top", true, 0.0f, Vec3(0.0f, 0.55f, 17.3f), Vec3(0, 8, 30), false, false},
             Case{"missing off", true, -0.1f, Vec3(0.0f, knee, 17.3f), Vec3(-5, 1, 30), false, false},
             // From his crease at 17.5: a stride out he is still out, well down the pitch he is not.
             Case{"a stride out of his crease", true, 0.0f, Vec3(0.02f, knee, 15.2f), Vec3(0, 1, 30), true,
                  true},
             Case{"struck well down the pitch", false, 0.0f, Vec3(0.02f, knee, 14.7f), Vec3(0, 1, 30), true,
                  false},
         }) {
        SCOPED_TRACE(c.name);
        const game::LbwPath path =
            game::judgeLbw(wicket, c.pitched, Vec3(c.pitchedX, 0, 15), c.impact, c.velocity, -20);
        EXPECT_EQ(path.wouldHitStumps, c.wouldHit);
        EXPECT_EQ(path.out, c.out);
        // The path runs from the pad to the stumps' plane.
        ASSERT_GE(path.points.size(), 2u);
        EXPECT_EQ(path.points.front(), c.impact);
        EXPECT_NEAR(path.points.back().z, wicket.z, 1e-4f);
    }
}

// --- the scene "batting": the computer bowls, the player bats ---

class BattingDismissal : public testing_support::BattingSceneTest {
  protected:
    // Bowls one delivery, with an optional swipe once the ball reaches `swipeAtZ`.
    void deliver(Vec3 target, float speed, int type, float dragAngle = NAN, bool lofted = true,
                 float swipeAtZ = 14.0f, bool fresh = true) {
        if (fresh) {
            restart();
            loadBatting();
        }
        if (!lofted) {
            game::ManagerScript::instance->ChangeBatElevation();
        }
        setDelivery(target, speed, type);
        ASSERT_TRUE(runUntilReleased());
        if (!std::isnan(dragAngle)) {
            ASSERT_TRUE(runUntilBallZ(swipeAtZ));
            swipe(dragAngle);
        }
    }
    game::Wicketnoball& desk() { return *game::Wicketnoball::instance; }
};

TEST_F(BattingDismissal, AnUnplayedBallInLineIsOutLegBeforeWithTheFingerAndThePath) {
    // A good length and a fast full toss, both on middle and leg: the pads are in
    // the way of each, at any speed the computer bowls.
    for (const float speed : {20.0f, 28.0f}) {
        for (const Vec3 target : {Vec3(0.04f, 0, 15.5f), Vec3(0.1f, 0, 19.0f)}) {
            SCOPED_TRACE(testing::Message() << "speed " << speed << " z " << target.z);
            deliver(target, speed, 0);
            ASSERT_TRUE(harness().runUntil([&] { return ball().padded; }, 3));
            EXPECT_TRUE(ball().lbw.out);
            EXPECT_FALSE(ball().stupo);
            ASSERT_TRUE(harness().runUntil([&] { return desk().countwick == 1; }, 1));
            EXPECT_EQ(desk().how, game::Dismissal::Lbw);
            // The path is drawn from the pads to the stumps.
            const platform::GameObject& tube = *runtime().findIncludingInactive("LbwPath");
            EXPECT_TRUE(tube.activeSelf());
            EXPECT_FALSE(tube.getComponent<platform::MeshRenderer>()->mesh->indices.empty());
            const game::LbwPath& path = game::LbwRecord::last();
            EXPECT_LT(path.points.front().z, path.points.back().z);
            EXPECT_EQ(
                runtime().findIncludingInactive("WicketBanner")->getComponent<platform::Image>()->picture,
                "banner-lbw");
            // The umpire's finger goes up with the signal.
            auto* umpire = runtime().find("Umpire")->getComponent<platform::Animator>();
            ASSERT_TRUE(harness().runUntil([&] { return umpire->getBool("out"); }, 3));
            EXPECT_TRUE(settleDelivery(6));
            EXPECT_FALSE(tube.activeSelf());
            const game::InningsCard* card = game::Scorecard::current();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(game::Scorecard::HowOut(card->batters[0]).rfind("lbw b ", 0), 0u);
        }
    }
}

TEST_F(BattingDismissal, NoLegBeforeOffThePadsWhenItPitchedOutsideLegOrHitTheBatFirst) {
    // Pitched outside leg and turning back in at the stumps: it strikes the pads
    // and would go on to hit them, but it is not out.
    // Along the ground, so that he stays in his crease to the spinner.
    deliver(Vec3(0.25f, 0, 16.5f), 16.0f, 2, NAN, false);
    ASSERT_TRUE(harness().runUntil([&] { return ball().padded; }, 3));
    EXPECT_TRUE(ball().lbw.pitchedOutsideLeg);
    EXPECT_FALSE(ball().lbw.out);
    EXPECT_TRUE(settleDelivery());
    EXPECT_EQ(desk().countwick, 0);
    EXPECT_FALSE(runtime().findIncludingInactive("LbwPath")->activeSelf());

    // The same line as the leg-before above, played: the bat meets it first, and
    // the stroke down to fine leg passes his pads.
    deliver(Vec3(0.04f, 0, 15.5f), 20.0f, 0, -150.0f, false, 15.0f);
    ASSERT_TRUE(ball().toed);
    EXPECT_TRUE(settleDelivery());
    EXPECT_FALSE(ball().padded);
    EXPECT_EQ(desk().countwick, 0);
}

TEST_F(BattingDismissal, TheKeeperCatchesTheEdgeButNeverABallAlongTheGround) {
    struct Case {
        const char* name;
        float dragAngle;
        bool lofted;
        bool caught;
        float batElevation = NAN;  // in place of the loft control's
    };
    // Outside off stump, so that none of them is played on.
    for (const Case& c : {Case{"played fine along the ground", -175, false, false},
                          Case{"glanced along the ground", -140, false, false},
                          Case{"lofted fine, over him", -175, true, false},
                          Case{"edged, flying on low", -170, true, true, 8}}) {
        SCOPED_TRACE(c.name);
        restart();
        loadBatting();
        if (!std::isnan(c.batElevation)) {
            game::BatController::instance->BatElevation(c.batElevation);
        }
        deliver(Vec3(-0.5f, 0, 14.5f), 19.0f, 0, c.dragAngle, c.lofted, 14.0f, false);
        ASSERT_TRUE(ball().toed);
        EXPECT_EQ(ball().edged, c.caught);
        ASSERT_TRUE(settleDelivery());
        EXPECT_EQ(desk().countwick, c.caught ? 1 : 0);
    }
}

TEST_F(BattingDismissal, ASpinnerTurningDownTheLegSideUnplayedIsAWide) {
    deliver(Vec3(0.3f, 0, 13.0f), 16.0f, 1);
    ASSERT_TRUE(harness().runUntil([&] { return ball().notwide; }, 3));
    EXPECT_FALSE(ball().padded);
    ASSERT_TRUE(settleDelivery());
    EXPECT_EQ(game::score::scorevalue, 1);
    EXPECT_EQ(ball().fstdigit * 6 + ball().teover, 0);
}

TEST_F(BattingDismissal, DownThePitchToASpinnerAndBeatenIsStumped) {
    // Tossed up outside off and turning in, past the bat and the stumps. With the
    // loft on he goes down the pitch to it; along the ground he stays home.
    struct Case {
        const char* name;
        bool lofted;
        bool stumped;
    };
    for (const Case& c : {Case{"lofted", true, true}, Case{"along the ground", false, false}}) {
        SCOPED_TRACE(c.name);
        deliver(Vec3(-0.6f, 0, 16.5f), 16.0f, 1, NAN, c.lofted);
        ASSERT_TRUE(harness().runUntil([&] { return ball().keepit; }, 3));
        EXPECT_EQ(game::StrikerCharge::instance->DownThePitch(), c.stumped);
        ASSERT_TRUE(settleDelivery());
        EXPECT_EQ(desk().countwick, c.stumped ? 1 : 0);
        if (c.stumped) {
            const game::InningsCard* card = game::Scorecard::current();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->batters[0].how, game::Dismissal::Stumped);
            const std::string howOut = game::Scorecard::HowOut(card->batters[0]);
            EXPECT_EQ(howOut.rfind("st ", 0), 0u) << howOut;
            EXPECT_NE(howOut.find(" b "), std::string::npos) << howOut;
        }
        // Back at his guard for the next ball.
        EXPECT_FLOAT_EQ(striker().transform().position().z, scenes::batting::kStrikerStart.z);
    }
}

// --- the scene "balling": the player bowls, the computer bats ---

class BallingDismissal : public testing_support::BallingSceneTest {
  protected:
    game::Wicketnoball& desk() { return *game::Wicketnoball::instance; }
};

TEST_F(BallingDismissal, TheComputerIsOutLegBeforeWhenItMissesABallInLine) {
    loadBalling();
    dragMarkerTo(0.05f, 15.5f);
    // An early swing: beaten, and struck on the pads in front of middle.
    releaseWith({0, 0, 0});
    ASSERT_TRUE(harness().runUntil([&] { return ball().padded; }, 3));
    EXPECT_TRUE(ball().lbw.out);
    ASSERT_TRUE(harness().runUntil([&] { return desk().countwick == 1; }, 1));
    EXPECT_EQ(desk().how, game::Dismissal::Lbw);
    EXPECT_TRUE(settleDelivery(8));
}

TEST_F(BallingDismissal, ALateStrokeAtPaceIsPlayedBeforeTheBallReachesThePads) {
    // The late zone begins a few centimetres in front of the pads: at full pace
    // the ball crosses both within one physics step, and the swing must come first.
    for (const float z : {15.5f, 16.0f, 16.5f}) {
        SCOPED_TRACE(z);
        restart();
        loadBalling();
        ASSERT_TRUE(harness().setSlider("BallSpeedSlider", 1));
        dragMarkerTo(0.05f, z);
        releaseWith({3, 0, 0});
        ASSERT_TRUE(harness().runUntil([&] { return ball().toed || ball().padded; }, 3));
        EXPECT_TRUE(ball().toed);
        EXPECT_FALSE(ball().padded);
        EXPECT_TRUE(settleDelivery(12));
        EXPECT_NE(desk().how, game::Dismissal::Lbw);
    }
}

TEST_F(BallingDismissal, AChargeStruckOnThePadsWellDownThePitchIsNotLegBefore) {
    loadBalling();
    dragMarkerTo(0.05f, 16.2f);
    while (game::Manager::instance->ballType != 1) {
        ASSERT_TRUE(harness().pressButton("BallTypeButton"));
    }
    // Lofted to a tossed-up spinner, he charges; swung early, he is beaten and it
    // strikes his pads on the stumps' line nearly three down the pitch.
    releaseWith({0, 0, 30});
    ASSERT_TRUE(harness().runUntil([&] { return ball().padded; }, 3));
    EXPECT_TRUE(game::StrikerCharge::instance->DownThePitch());
    const game::LbwPath& path = ball().lbw;
    EXPECT_GE(scenes::batting::kStrikerCreaseZ - path.impact.z, game::kLbwBenefitOfDoubtDistance);
    EXPECT_TRUE(path.wouldHitStumps);
    EXPECT_TRUE(path.farDownThePitch);
    EXPECT_FALSE(path.out);
    EXPECT_TRUE(settleDelivery(8));
    // Still out of his ground when the keeper has it: the stumping stands.
    EXPECT_EQ(desk().countwick, 1);
    EXPECT_EQ(desk().how, game::Dismissal::Stumped);
}

TEST_F(BallingDismissal, ABallDownTheLegSideLeftAloneIsAWideButNotOneThatHitThePads) {
    struct Case {
        const char* name;
        float x, z;
        bool wide;
    };
    for (const Case& c :
         {Case{"past his legs", 1.0f, 13.0f, true}, Case{"on his pads", 0.45f, 15.0f, false}}) {
        SCOPED_TRACE(c.name);
        restart();
        loadBalling();
        dragMarkerTo(c.x, c.z);
        releaseWith({game::BatAi::kNoSwing, 0, 0});
        ASSERT_TRUE(harness().runUntil([&] { return ball().transform().position().z > 19.0f; }, 3));
        EXPECT_EQ(ball().notwide, c.wide);
        EXPECT_EQ(ball().padded, !c.wide);
        ASSERT_TRUE(settleDelivery(8));
        EXPECT_EQ(game::Aiscore::scorevalue, c.wide ? 1 : 0);
        EXPECT_EQ(ball().fstdigit * 6 + ball().teover, c.wide ? 0 : 1);
    }
}

TEST_F(BallingDismissal, TheComputerGoingDownThePitchToASpinnerIsStumpedWhenBeaten) {
    loadBalling();
    dragMarkerTo(-0.6f, 16.5f);
    while (game::Manager::instance->ballType != 1) {
        ASSERT_TRUE(harness().pressButton("BallTypeButton"));
    }
    // A lofted stroke, swung early: beaten.
    releaseWith({0, 0, 30});
    ASSERT_TRUE(harness().runUntil([&] { return ball().keepit; }, 3));
    EXPECT_TRUE(game::StrikerCharge::instance->DownThePitch());
    ASSERT_TRUE(harness().runUntil([&] { return desk().wicket; }, 2));
    EXPECT_EQ(desk().how, game::Dismissal::Stumped);
    EXPECT_TRUE(settleDelivery(8));
    EXPECT_EQ(desk().countwick, 1);
}

TEST_F(BallingDismissal, AGroundStrokePlayedFinePastTheKeeperIsNeverCaught) {
    for (const float angle : {-170.0f, 170.0f}) {
        SCOPED_TRACE(angle);
        restart();
        loadBalling();
        dragMarkerTo(-0.5f, 14.5f);
        releaseWith({2, angle, 0});
        ASSERT_TRUE(harness().runUntil([&] { return ball().toed; }, 3));
        EXPECT_FALSE(ball().edged);
        EXPECT_TRUE(settleDelivery(12));
        EXPECT_EQ(desk().countwick, 0);
    }
}

}  // namespace
