// The innings HUD at the edges of the aspect range: every part with its corner, and each label
// at the same place beside its control, from 4:3 to 21:9.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "match/match_state.h"
#include "platform/harness.h"
#include "platform/widgets.h"
#include "scenes/registry.h"

namespace {

using platform::Rect;
using platform::Vec2;

// Both are scene object names looked up at run time. A control may itself be a label: OverLabel is
// measured from ScoreLabel, which is in turn measured from Scorebug.
struct Pair {
    const char* label;
    const char* control;
};

TEST(HudAnchoring, LabelsStayBesideTheirControlsAndInsideTheScreen) {
    // Each size keeps the 1280 width or the 720 height and never goes below either, and the checks
    // compare pixel distances between sizes without a scale factor.
    const Vec2 screens[] = {{1280, 960}, {1280, 720}, {1600, 720}, {1680, 720}};
    const std::vector<std::pair<const char*, std::vector<Pair>>> scenes = {
        {"batting",
         {{"OverLabel", "ScoreLabel"},
          {"ScoreLabel", "Scorebug"},
          {"StrikerLabel", "Scorebug"},
          {"BatSpeedText", "BatSpeedSlider"},
          {"TrajectoryButtonText", "TrajectoryButton"},
          {"Paused", "TrajectoryButton"}}},
        {"balling",
         {{"OverLabel", "ScoreLabel"},
          {"ScorebugBall-0", "Scorebug"},
          {"BallSpeedText", "BallSpeedSlider"},
          {"Paused", "TrajectoryButton"}}},
    };
    for (const auto& [scene, pairs] : scenes) {
        // Where each label lies from its control on the 16:9 layout.
        std::vector<Vec2> onLayout;
        for (const Vec2 screen : screens) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                         std::to_string(static_cast<int>(screen.y)));
            // Match state outlives a harness, so it is reset before each scene is built.
            game::resetMatchState();
            platform::Harness harness{3};
            scenes::registerAll(harness.runtime());
            harness.runtime().setScreenSize(screen);
            harness.load(scene);
            // Inactive objects count too. A missing widget fails the test without stopping it,
            // because a gtest ASSERT cannot be used in a lambda that returns a value; the empty
            // Rect lets the other pairs still be checked.
            const auto placed = [&](const char* name) -> Rect {
                platform::GameObject* object = harness.runtime().findIncludingInactive(name);
                const platform::Widget* widget = object ? object->getComponent<platform::Widget>() : nullptr;
                EXPECT_NE(widget, nullptr) << name;
                return widget ? widget->screenRect() : Rect{};
            };
            std::vector<Vec2> offsets;
            for (const Pair& pair : pairs) {
                const Rect label = placed(pair.label);
                const Rect control = placed(pair.control);
                offsets.push_back(Vec2(label.x - control.x, label.y - control.y));
                // The message names the label even when the control is the part off the screen.
                for (const Rect& part : {label, control}) {
                    EXPECT_GE(part.x, 0) << pair.label;
                    EXPECT_GE(part.y, 0) << pair.label;
                    EXPECT_LE(part.x + part.width, screen.x + 0.5f) << pair.label;
                    EXPECT_LE(part.y + part.height, screen.y + 0.5f) << pair.label;
                }
            }
            // The first size in the list, 1280x960, supplies the reference for its scene; later
            // sizes must match it pair by pair, within half a pixel.
            if (onLayout.empty()) {
                onLayout = offsets;
            }
            for (std::size_t i = 0; i < offsets.size(); ++i) {
                EXPECT_NEAR(offsets[i].x, onLayout[i].x, 0.5f) << pairs[i].label;
                EXPECT_NEAR(offsets[i].y, onLayout[i].y, 0.5f) << pairs[i].label;
            }
            // The scorebug keeps to the top-left corner, the pause and trajectory buttons to the top right.
            const Rect strip = placed("Scorebug");
            // y grows upwards, so y + height is the top edge. The gap is 12 pixels: on a 960-high
            // screen the top edge belongs at 948.
            EXPECT_NEAR(screen.y - (strip.y + strip.height), 720 - 708, 0.5f);
            EXPECT_NEAR(strip.x, 12, 0.5f);
            const Rect trajectory = placed("TrajectoryButton");
            // The right-hand gap is 20 pixels, so at 1680 wide the button must end at 1660.
            EXPECT_NEAR(screen.x - (trajectory.x + trajectory.width), 1280 - (1000 + 260), 0.5f);
        }
    }
    game::resetMatchState();
}

}  // namespace
