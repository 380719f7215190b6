// Values no real screen or clock gives still leave the runtime in a sane state:
// a frame time that is not a number or has no end, a pointer at NaN, a slider
// handed NaN, a harness whose frame time is zero.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/harness.h"
#include "platform/widgets.h"

using platform::Rect;
using platform::Vec2;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(ImpossibleValues, FrameTimesThatAreNoTimeLeaveTheClockFinite) {
    struct Case {
        const char* name;
        float seconds;
        double gameSecondsAfter;  // after one frame of it and one ordinary frame
    };
    for (const Case& c : {Case{"NaN", kNaN, 0.02}, Case{"minus infinity", -kInfinity, 0.02},
                          Case{"negative", -1.0f, 0.02}, Case{"infinity", kInfinity, 0.12}}) {
        SCOPED_TRACE(c.name);
        platform::Harness harness(1, 0.02f);
        platform::Runtime& runtime = harness.runtime();
        runtime.registerScene("empty", [](platform::Runtime&) {});
        harness.load("empty");
        const double before = runtime.time().time();
        runtime.frame(c.seconds);
        harness.step();
        EXPECT_TRUE(std::isfinite(runtime.time().time()));
        EXPECT_TRUE(std::isfinite(runtime.time().frameTime()));
        EXPECT_NEAR(runtime.time().time() - before, c.gameSecondsAfter, 1e-4);
    }
}

TEST(ImpossibleValues, ASliderNeverTakesNaN) {
    platform::Harness harness;
    platform::Runtime& runtime = harness.runtime();
    platform::Slider* slider = nullptr;
    int changes = 0;
    runtime.registerScene("controls", [&](platform::Runtime& scene) {
        slider = &scene.createObject("Slider").addComponent<platform::Slider>(Rect{100, 100, 400, 60});
        slider->onValueChanged = [&](float) { ++changes; };
    });
    harness.load("controls");
    slider->setValue(0.25f);
    changes = 0;
    slider->setValue(kNaN);
    slider->setValueSilently(kNaN);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(changes, 0);
    // A pointer at NaN (or at infinity) is no press anywhere: the slider keeps its value.
    for (Vec2 point : {Vec2(kNaN, 130), Vec2(300, kNaN), Vec2(kInfinity, 130)}) {
        harness.pointerDown(point);
        harness.pointerMove(Vec2(kNaN, kNaN));
        harness.pointerUp(point);
    }
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_TRUE(std::isfinite(runtime.input().pointerPosition().x));
    // An ordinary press still works after them.
    const platform::SliderLayout track = slider->layout();
    const Vec2 threeQuarters(track.trackLeft + 0.75f * (track.trackRight - track.trackLeft), track.middle);
    harness.pointerDown(threeQuarters);
    harness.pointerUp(threeQuarters);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3);
}

TEST(ImpossibleValues, AHarnessWithNoFrameTimeStillCountsFrames) {
    platform::Harness harness(1, 0.0f);
    harness.runtime().registerScene("empty", [](platform::Runtime&) {});
    harness.load("empty");
    EXPECT_EQ(harness.framesIn(1.0f), 60);
    EXPECT_EQ(harness.framesIn(0.0f), 0);
    EXPECT_EQ(harness.framesIn(-3.0f), 0);
    EXPECT_EQ(harness.framesIn(kNaN), 0);
    EXPECT_EQ(harness.framesIn(kInfinity), platform::Harness::kMostFrames);
    // A wait for something that never comes ends, with no game time gone by.
    EXPECT_FALSE(harness.runUntil([] { return false; }, 0.5f));
    EXPECT_EQ(harness.runtime().time().time(), 0.0);
    harness.setFrameSeconds(0.02f);
    EXPECT_EQ(harness.framesIn(1.0f), 50);
}

}  // namespace
