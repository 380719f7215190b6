// The render scale's controller and the frame counter, fed made-up frame times:
// a frame whose cost grows with the pixels drawn, as on a software rasteriser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/frame_counter.h"
#include "render/render_scale.h"

namespace {

using render::RenderScaleController;
constexpr double kBudget = 1.0 / 60.0;

struct Played {
    std::vector<float> scales;  // once per frame
    int changesLastHalf = 0;
};

// `fixed` seconds of work whatever the scale plus `perFullScreen` at scale 1,
// the latter falling with the square of the scale; a little deterministic jitter.
Played play(RenderScaleController& controller, double fixed, double perFullScreen, int frames,
            bool paced = false) {
    Played run;
    int changesAtHalf = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == frames / 2) {
            changesAtHalf = controller.changes();
        }
        const double s = controller.scale();
        double cost = fixed + perFullScreen * s * s;
        cost *= 1.0 + 0.08 * std::sin(frame * 0.7) + (frame % 97 == 0 ? 1.5 : 0.0);
        // Paced by a display: never faster than its rate, a whole refresh missed when late.
        const double seen = paced ? kBudget * std::ceil(cost / kBudget - 1e-9) : cost;
        controller.frameFinished(seen);
        run.scales.push_back(controller.scale());
    }
    run.changesLastHalf = controller.changes() - changesAtHalf;
    return run;
}

TEST(RenderScale, SettlesWhereTheFramesFitAndStaysThere) {
    struct Case {
        const char* what;
        double fixed, perFullScreen;
        float lowest, highest;  // where it must settle
    };
    const Case cases[] = {
        {"cheap: stays at full scale", 0.003, 0.006, 1.0f, 1.0f},
        {"a 1080p screen on two threads", 0.002, 0.017, 0.75f, 0.9f},
        {"far too slow: the lowest scale, no lower", 0.004, 0.060, 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        RenderScaleController controller;
        const Played run = play(controller, c.fixed, c.perFullScreen, 60 * 40);
        const float settled = run.scales.back();
        EXPECT_GE(settled, c.lowest - 1e-4f) << c.what;
        EXPECT_LE(settled, c.highest + 1e-4f) << c.what;
        // Over the last 20 s the picture keeps its size: no pumping.
        EXPECT_EQ(run.changesLastHalf, 0) << c.what;
        // Every scale is on the 0.05 grid and within 0.6..1.
        for (float scale : run.scales) {
            ASSERT_GE(scale, RenderScaleController::kLowest - 1e-4f) << c.what;
            ASSERT_LE(scale, 1.0f) << c.what;
            ASSERT_NEAR(scale / RenderScaleController::kStep,
                        std::round(scale / RenderScaleController::kStep), 1e-3)
                << c.what;
        }
        if (c.highest < 1.0f && c.lowest > RenderScaleController::kLowest) {
            const double s = settled;
            EXPECT_LT(c.fixed + c.perFullScreen * s * s, kBudget) << c.what << ": frames fit at " << settled;
        }
    }
}

TEST(RenderScale, AScaleThatSavesNothingIsGivenUp) {
    // As on a software renderer: stretching the smaller picture to the screen costs
    // about what its pixels saved.
    RenderScaleController controller;
    int framesBelowFull = 0;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        const double s = controller.scale();
        const double cost = 0.003 + 0.014 * s * s + (s < 0.999 ? 0.006 : 0.0);
        controller.frameFinished(cost * (1.0 + 0.05 * std::sin(frame * 0.7)));
        framesBelowFull += s < 0.999 ? 1 : 0;
    }
    EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
    // A few short trials in ten minutes, each taken back within seconds.
    EXPECT_LE(controller.changes(), 12);
    EXPECT_LT(framesBelowFull, 60 * 30);
}

TEST(RenderScale, ComesBackUpSlowlyWhenTheLoadGoes) {
    RenderScaleController controller;
    play(controller, 0.002, 0.030, 60 * 10);
    ASSERT_LT(controller.scale(), 0.8f);
    const int before = controller.changes();
    // Now cheap: it climbs back to full scale one step at a time, not in one jump.
    const Played run = play(controller, 0.002, 0.004, 60 * 20);
    EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
    for (std::size_t i = 1; i < run.scales.size(); ++i) {
        ASSERT_LE(run.scales[i] - run.scales[i - 1], RenderScaleController::kStep + 1e-4f);
    }
    EXPECT_GE(controller.changes() - before, 4);
}

TEST(RenderScale, PacedByTheDisplayItProbesUpwardButDoesNotPump) {
    // The browser sees only the time between frames, which the display holds at its rate.
    RenderScaleController controller(RenderScaleController::Measure::Interval);
    // Frames fit at scale 0.75, at 0.8 they miss a refresh now and then, above it often.
    const Played run = play(controller, 0.002, 0.022, 60 * 480, true);
    EXPECT_LE(run.scales.back(), 0.85f);
    EXPECT_GE(run.scales.back(), 0.7f);
    // A scale it had to leave is tried again less and less often: over the last
    // four minutes at most three changes a minute, never two within a second.
    EXPECT_LE(run.changesLastHalf, 12);
    int lastChange = -1000;
    for (std::size_t i = 1; i < run.scales.size(); ++i) {
        if (run.scales[i] != run.scales[i - 1]) {
            ASSERT_GE(static_cast<int>(i) - lastChange, 60)
                << "changes at frames " << lastChange << " and " << i;
            lastChange = static_cast<int>(i);
        }
    }
    RenderScaleController easy(RenderScaleController::Measure::Interval);
    play(easy, 0.002, 0.008, 60 * 30, true);
    EXPECT_FLOAT_EQ(easy.scale(), 1.0f);
    EXPECT_EQ(easy.changes(), 0);
}

TEST(RenderScale, PacedByTheDisplayASmallerPictureThatSavesNothingIsGivenUp) {
    // The browser's software renderer: the stretch of a smaller picture to the screen
    // costs what its pixels saved, and frames miss a refresh at every scale.
    RenderScaleController controller(RenderScaleController::Measure::Interval);
    int framesBelowFull = 0, givenUp = 0;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        const double s = controller.scale();
        const double cost = 0.012 + 0.008 * s * s + (s < 0.999 ? 0.006 : 0.0);
        const double jitter = 1.0 + 0.05 * std::sin(frame * 0.7);
        controller.frameFinished(kBudget * std::ceil(cost * jitter / kBudget - 1e-9));
        framesBelowFull += s < 0.999 ? 1 : 0;
        givenUp += controller.smallerGivenUp() ? 1 : 0;
    }
    // Back at full size for most of the ten minutes, the smaller sizes given up for most of it.
    EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
    EXPECT_LT(framesBelowFull, 60 * 150);
    EXPECT_GT(givenUp, 60 * 300);
    // Where the smallest picture does fit, it is kept.
    RenderScaleController phone(RenderScaleController::Measure::Interval);
    play(phone, 0.002, 0.040, 60 * 120, true);
    EXPECT_FLOAT_EQ(phone.scale(), RenderScaleController::kLowest);
    EXPECT_FALSE(phone.smallerGivenUp());
}

TEST(RenderScale, APinnedScaleNeverMoves) {
    RenderScaleController controller;
    controller.pin(0.7f);
    play(controller, 0.004, 0.060, 60 * 10);
    EXPECT_FLOAT_EQ(controller.scale(), 0.7f);
    controller.pin(0.2f);
    EXPECT_FLOAT_EQ(controller.scale(), RenderScaleController::kLowestPinned);
    controller.pin(3.0f);
    EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
    controller.release();
    play(controller, 0.004, 0.060, 60 * 10);
    EXPECT_LT(controller.scale(), 1.0f);
}

TEST(RenderScale, TheSettingPinsANumberAndLeavesTheRestToTheController) {
    EXPECT_EQ(RenderScaleController::pinnedBy("0.75"), 0.75f);
    EXPECT_EQ(RenderScaleController::pinnedBy("1"), 1.0f);
    EXPECT_EQ(RenderScaleController::pinnedBy("0.5"), 0.5f);
    for (const char* chooses : {"auto", "", "0.4", "1.5", "0.7x", "nan"}) {
        EXPECT_FALSE(RenderScaleController::pinnedBy(chooses).has_value()) << chooses;
    }
}

TEST(FrameCounter, ReportsEachWholeSecond) {
    render::FrameCounter counter;
    EXPECT_EQ(counter.text(), "-- fps");
    int reports = 0;
    // 50 frames of 20 ms, the last one 60 ms (a hitch), 8 ms of work each.
    for (int frame = 0; frame < 50; ++frame) {
        reports += counter.frameShown(frame == 49 ? 0.060 : 0.020, 0.008, 0.85f) ? 1 : 0;
    }
    ASSERT_EQ(reports, 1);
    const render::FrameReport& report = counter.report();
    EXPECT_NEAR(report.framesPerSecond, 50 / 1.04, 0.01);
    EXPECT_NEAR(report.meanMilliseconds, 20.8, 0.01);
    EXPECT_NEAR(report.worstMilliseconds, 60.0, 0.01);
    EXPECT_NEAR(report.meanWorkMilliseconds, 8.0, 0.01);
    EXPECT_EQ(counter.text(), "48 fps  20.8 ms (worst 60.0)  work 8.0 ms  scale 0.85");
    // The next second starts afresh.
    for (int frame = 0; frame < 59; ++frame) {
        EXPECT_FALSE(counter.frameShown(1.0 / 60.0, 0.004, 1.0f));
    }
    EXPECT_TRUE(counter.frameShown(1.0 / 60.0 + 1e-6, 0.004, 1.0f));
    EXPECT_NEAR(counter.report().worstMilliseconds, 16.67, 0.01);
}

}  // namespace
