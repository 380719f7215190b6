// Every control a finger presses is a finger's size on the smallest phone held
// sideways (844x390 CSS px: a logical screen of 1558x720), with room between
// neighbours and clear of a notch on the left and the rounded corners, on every
// screen of a quick match: menus, toss, both innings with their pause panel, the
// break and the result.
#include <algorithm>
#include <string>
#include <vector>

#include "menus/menu_fixture.h"

namespace {

using testing_support::MenuFlowTest;

class TouchTargetsTest : public MenuFlowTest {
  protected:
    // What the harness could press now, each checked alone and against the others.
    void expectFingerSized(const std::string& where) {
        const auto widgets = harness().pressableWidgets();
        int controls = 0;
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const auto& a = widgets[i];
            if (a.kind == platform::Harness::PressableWidget::Kind::dragSurface) {
                continue;
            }
            ++controls;
            EXPECT_GE(a.rect.x, kNotch.left) << a.name << " in " << where;
            EXPECT_LE(a.rect.x + a.rect.width, kScreen.x - kNotch.right) << a.name << " in " << where;
            EXPECT_GE(a.rect.y, kNotch.bottom) << a.name << " in " << where;
            EXPECT_LE(a.rect.y + a.rect.height, kScreen.y - kNotch.top) << a.name << " in " << where;
            EXPECT_GE(a.rect.width, platform::kSmallestTarget) << a.name << " in " << where;
            EXPECT_GE(a.rect.height, platform::kSmallestTarget) << a.name << " in " << where;
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                const auto& b = widgets[j];
                if (b.kind == platform::Harness::PressableWidget::Kind::dragSurface) {
                    continue;
                }
                const float apartX =
                    std::max(b.rect.x - (a.rect.x + a.rect.width), a.rect.x - (b.rect.x + b.rect.width));
                const float apartY =
                    std::max(b.rect.y - (a.rect.y + a.rect.height), a.rect.y - (b.rect.y + b.rect.height));
                EXPECT_GE(std::max(apartX, apartY), platform::kTargetGap)
                    << a.name << " and " << b.name << " in " << where;
            }
        }
        EXPECT_GT(controls, 0) << "nothing to press in " << where;
    }
    // 44 px of notch, 30 of corner and 21 of the home bar, in logical units.
    static constexpr platform::Vec2 kScreen{1558, 720};
    static constexpr platform::Insets kNotch{81, 55, 0, 39};
    void lookAt(const std::string& where) {
        runtime().setScreenSize(kScreen);
        runtime().setSafeInsets(kNotch);
        harness().step();
        expectFingerSized(where);
    }
};

TEST_F(TouchTargetsTest, EveryControlOfAQuickMatchIsAFingersSizeOnTheSmallestPhone) {
    lookAt("the main menu");
    press("Play");
    lookAt("the colours");
    press("REd");
    lookAt("the opponent's colours");
    press("Blue2");
    lookAt("the innings lengths");
    press("Two");
    lookAt("the toss");
    press("Heads");
    // The spinning coin lands early at a tap, but is no control to find: it is seen landed.
    ASSERT_TRUE(harness().runUntil([&] { return shown("won") || shown("loss"); }, 6));
    lookAt("the toss's outcome");
    // The main menu's own panels: the quick start and a page of the help.
    harness().load("mainmenu");
    press("PlayNow");
    lookAt("the quick start's colours");
    press("REd");
    lookAt("the quick start's lengths");
    harness().load("Tutorial");
    press("Battut");
    lookAt("the batting help");
    for (const char* scene : {"batting", "balling"}) {
        harness().load(scene);
        lookAt(scene);
        press("Paused");
        lookAt(std::string(scene) + ", paused");
        press("Resume");
    }
    for (const char* scene : {"Tobat", "Toball", "win", "loss", "Selectcupteam", "schedule", "Tutorial"}) {
        harness().load(scene);
        lookAt(scene);
    }
    // Shown only when a delivery hangs: its size is checked as it stands.
    harness().load("balling");
    platform::GameObject* reset = runtime().findIncludingInactive("ResetButton");
    ASSERT_NE(reset, nullptr);
    const platform::Rect rect = reset->getComponent<platform::Button>()->rect;
    EXPECT_GE(rect.width, platform::kSmallestTarget);
    EXPECT_GE(rect.height, platform::kSmallestTarget);
}

}  // namespace
