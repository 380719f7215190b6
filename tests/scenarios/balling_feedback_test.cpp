// What the player sees of his bowling in the real scene "balling": the coach over
// his first ball, the dismissal's banner, the word on each ball and the pitch map.
#include <gtest/gtest.h>

#include "match/score.h"
#include "match/wicketnoball.h"
#include "presentation/bowling_feedback.h"
#include "support/balling_fixture.h"

namespace {

using game::BallResultWord;

// Bowls chosen deliveries through the on-screen controls and checks what the player is shown for
// them. A test loads the scene, aims the marker, fixes the computer's stroke with releaseWith and
// then reads the word, the banner or the pitch map. The delivery has to settle before the next one
// starts, and the table of cases also restarts the scene for each row.
class BallingFeedback : public testing_support::BallingSceneTest {
  protected:
    // The flag is static and outlives a scene, so a ball bowled in one test would hide the coach
    // in the next. It is cleared here and not on restart, because the coach test needs it to
    // survive one.
    BallingFeedback() { game::BowlingCoach::understoodThisRun = false; }
    const BallResultWord& word() {
        return *runtime().find("BallResultFeedback")->getComponent<BallResultWord>();
    }
    void aimAt(float x, float z) { dragMarkerTo(x, z); }
    // Waits for the word of the ball in play and returns it.
    std::string wordOfThisBall(float seconds = 16) {
        std::string said;
        // The result of the wait is ignored: if no word comes in time, an empty string is returned
        // and the caller's comparison fails.
        harness().runUntil(
            [&] {
                said = word().shownText();
                return !said.empty();
            },
            seconds);
        return said;
    }
};

TEST_F(BallingFeedback, TheCoachShowsUntilTheFirstBallIsBowled) {
    loadBalling();
    platform::GameObject* coach = runtime().findIncludingInactive("BowlingCoachPanel");
    ASSERT_NE(coach, nullptr);
    EXPECT_TRUE(coach->activeSelf());
    const auto* text = runtime().findIncludingInactive("BowlingCoachText")->getComponent<platform::Label>();
    EXPECT_EQ(text->text,
              "Drag the ring to where the ball should pitch, choose the type and speed, then tap Bowl");
    // Bowl says he has read it: it goes as the run-up starts, never over the delivery.
    bowl();
    EXPECT_TRUE(bowler().isBallThrown);
    EXPECT_FALSE(coach->activeSelf());
    ASSERT_TRUE(runUntilReleased());
    // Understood: a new scene in the same run shows it no more.
    restart();
    loadBalling();
    EXPECT_FALSE(runtime().findIncludingInactive("BowlingCoachPanel")->activeSelf());
}

TEST_F(BallingFeedback, EachBallHasItsWordAndAWicketItsBanner) {
    struct Case {
        const char* expected;
        float x, z;
        int type;
        float speed;
        BallingSceneTest::Choice choice;
    };
    const Case cases[] = {
        {"FOUR", -0.2f, 14.5f, 0, 0.5f, {2, -118, 0}},
        {"Wide", -1.0f, 12.0f, 2, 0.0f, {2, 0, 0}},
        {"Beaten!", -0.7f, 14.5f, 0, 0.5f, {0, 30, 0}},
        {"Dot ball", -0.7f, 14.5f, 0, 0.5f, {game::BatAi::kNoSwing, 0, 0}},
        {"", -0.15f, 15.5f, 0, 0.5f, {0, 0, 0}},  // bowled: the banner says it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        restart();
        loadBalling();
        aimAt(c.x, c.z);
        while (game::Manager::instance->ballType != c.type) {
            ASSERT_TRUE(harness().pressButton("BallTypeButton"));
        }
        ASSERT_TRUE(harness().setSlider("BallSpeedSlider", c.speed));
        releaseWith(c.choice);
        if (c.expected[0] == '\0') {
            ASSERT_TRUE(harness().runUntil([&] { return game::Wicketnoball::instance->wicket; }, 4));
            harness().step();
            const auto* banner = ball().wicket->getComponent<platform::Image>();
            EXPECT_TRUE(ball().wicket->activeSelf());
            EXPECT_EQ(banner->picture, "banner-bowled");
            EXPECT_TRUE(settleDelivery(8));
            EXPECT_EQ(word().shownText(), "");
            continue;
        }
        EXPECT_EQ(wordOfThisBall(), c.expected);
        // On screen, and gone again before long.
        EXPECT_TRUE(runtime().find("BallResultWord") != nullptr);
        EXPECT_TRUE(settleDelivery(12));
    }
}

TEST_F(BallingFeedback, RunsAreCountedInTheWord) {
    EXPECT_EQ(BallResultWord::wordFor({.runs = 1}), "1 run");
    EXPECT_EQ(BallResultWord::wordFor({.runs = 2}), "2 runs");
    EXPECT_EQ(BallResultWord::wordFor({.swungAndMissed = true}), "Beaten!");
    EXPECT_EQ(BallResultWord::wordFor({}), "Dot ball");
    EXPECT_EQ(BallResultWord::wordFor({.six = true}), "SIX");
    // A wicket outranks the runs: the banner speaks for it, so the word stays empty even with one
    // run scored.
    EXPECT_EQ(BallResultWord::wordFor({.wicket = true, .runs = 1}), "");
}

TEST_F(BallingFeedback, ThePitchMapKeepsTheLastSixPitchPoints) {
    loadBalling();
    const game::PitchMap& map = *runtime().find("PitchMap")->getComponent<game::PitchMap>();
    EXPECT_TRUE(map.shownPoints().empty());
    // Seven balls for six places: -0.6 drops out, leaving 0.6 as the newest and -0.4 as the
    // oldest.
    const float xs[] = {-0.6f, -0.4f, -0.2f, 0.0f, 0.2f, 0.4f, 0.6f};
    for (const float x : xs) {
        aimAt(x, 14.0f);
        releaseWith({game::BatAi::kNoSwing, 0, 0});
        ASSERT_TRUE(settleDelivery(16));
        harness().runFor(0.5);
    }
    const auto points = map.shownPoints();
    ASSERT_EQ(points.size(), 6u);
    // Newest first: the first ball has gone.
    EXPECT_NEAR(points.front().x, 0.6f, 0.1f);
    EXPECT_NEAR(points.back().x, -0.4f, 0.1f);
    for (const auto& point : points) {
        EXPECT_NEAR(point.z, 14.0f, 0.1f);
    }
    // Counts the marks really switched on, so the list of points and the picture must agree.
    int shown = 0;
    for (platform::GameObject* mark : map.marks) {
        shown += mark->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 6);
}

}  // namespace
