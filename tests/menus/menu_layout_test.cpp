// Every screen at every shape the game fills, 4:3 to 21:9, and on a phone with a
// notch: each widget that lies on a panel in the layout stays on that panel, and
// nothing a player reads or presses leaves the screen's safe area.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "menus/menu_fixture.h"
#include "menus/tosss.h"
#include "platform/camera.h"
#include "render/screen.h"

namespace {

using platform::Rect;
using platform::Vec2;
using testing_support::MenuFlowTest;

struct Shape {
    const char* name;
    float width, height;  // the display's pixels
    platform::Insets insets;
};

const Shape kShapes[] = {
    {"4:3", 1024, 768, {}},
    {"16:9", 1280, 720, {}},
    {"20:9 with a notch", 2400, 1080, {81, 55, 0, 39}},
    {"21:9", 2520, 1080, {}},
};

bool inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) +
           ")";
}

class MenuLayoutTest : public MenuFlowTest {
  protected:
    struct Placed {
        std::string name;
        const platform::Widget* widget;
    };

    // Every widget of the scene, shown or not (a panel revealed later counts too).
    std::vector<Placed> widgets() {
        std::vector<Placed> found;
        for (platform::GameObject* object : runtime().objects()) {
            for (platform::Widget* widget : object->getComponents<platform::Widget>()) {
                if (widget->layer == 0) {
                    found.push_back(Placed{object->name(), widget});
                }
            }
        }
        return found;
    }

    static bool isPanel(const platform::Widget& widget) {
        const auto* image = dynamic_cast<const platform::Image*>(&widget);
        // A cover over the whole screen is a dimmer, not a panel things sit on.
        return image && (image->picture == "panel" || image->picture == "card") &&
               image->rect.width < platform::kLayoutWidth * 0.95f;
    }

    static const platform::GameObject* root(const platform::GameObject& object) {
        const platform::GameObject* top = &object;
        while (top->transform().parent()) {
            top = top->transform().parent();
        }
        return top;
    }
    // Widgets of one screen part: under one top object, or both top objects of the scene.
    static bool together(const platform::GameObject& a, const platform::GameObject& b) {
        const platform::GameObject* ra = root(a);
        const platform::GameObject* rb = root(b);
        return ra == rb || (ra == &a && rb == &b);
    }

    // The smallest panel of its part that holds the widget on the 1280x720 layout, if any.
    static const platform::Widget* panelOf(const platform::Widget& widget, const std::vector<Placed>& all) {
        const platform::Widget* best = nullptr;
        for (const Placed& candidate : all) {
            if (candidate.widget == &widget || !isPanel(*candidate.widget) ||
                !inside(widget.rect, candidate.widget->rect) ||
                !together(widget.gameObject(), candidate.widget->gameObject())) {
                continue;
            }
            if (!best || candidate.widget->rect.width * candidate.widget->rect.height <
                             best->rect.width * best->rect.height) {
                best = candidate.widget;
            }
        }
        return best;
    }

    void expectLaidOut(const std::string& where) {
        const auto all = widgets();
        ASSERT_FALSE(all.empty()) << where;
        for (const Shape& shape : kShapes) {
            const render::ScreenArea area = render::ScreenArea::fill(shape.width, shape.height);
            const Vec2 screen(area.logicalWidth, area.logicalHeight);
            const Rect safe{shape.insets.left, shape.insets.bottom,
                            screen.x - shape.insets.left - shape.insets.right,
                            screen.y - shape.insets.bottom - shape.insets.top};
            for (const Placed& each : all) {
                const Rect placed = each.widget->placedOn(screen, shape.insets);
                // A backdrop or a drag surface covers the screen, insets and all.
                const bool stretched = each.widget->anchor == platform::Anchor::Stretch ||
                                       each.widget->rect.width >= platform::kLayoutWidth * 0.9f;
                if (!stretched) {
                    EXPECT_TRUE(inside(placed, safe))
                        << each.name << " " << describe(placed) << " leaves the screen " << describe(safe)
                        << " of " << where << " at " << shape.name;
                }
                if (const platform::Widget* panel = panelOf(*each.widget, all)) {
                    const Rect holder = panel->placedOn(screen, shape.insets);
                    EXPECT_TRUE(inside(placed, holder))
                        << each.name << " " << describe(placed) << " leaves its panel "
                        << panel->gameObject().name() << " " << describe(holder) << " in " << where << " at "
                        << shape.name;
                }
            }
        }
    }
};

TEST_F(MenuLayoutTest, EveryMenuAndPanelStaysWithinItsPanelAtEveryShape) {
    for (const char* scene : {"mainmenu", "TEAMSELECT", "Tutorial", "TOSS", "Selectcupteam", "schedule",
                              "Tobat", "Toball", "win", "loss", "records"}) {
        harness().load(scene);
        expectLaidOut(scene);
    }
    // A tournament's innings: the pause card carries the warning about leaving.
    game::Forwarder::instance->Cup = true;
    for (const char* scene : {"batting", "balling"}) {
        harness().load(scene);
        ASSERT_NE(runtime().findIncludingInactive("PauseWarning"), nullptr) << scene;
        expectLaidOut(scene);
    }
}

TEST_F(MenuLayoutTest, TheFirstBallCoachLeavesTheScoreAndTheChaseInView) {
    struct Case {
        const char* scene;
        const char* coach;
    };
    for (const Case& c : {Case{"batting", "Coach"}, Case{"balling", "BowlingCoachPanel"}}) {
        // The second innings, so the scorebug has its chase line.
        game::Tosss::which = 3;
        harness().load(c.scene);
        platform::GameObject* coach = runtime().findIncludingInactive(c.coach);
        ASSERT_NE(coach, nullptr) << c.scene;
        ASSERT_NE(runtime().findIncludingInactive("ScorebugChase"), nullptr) << c.scene;
        for (const Shape& shape : kShapes) {
            const render::ScreenArea area = render::ScreenArea::fill(shape.width, shape.height);
            const Vec2 screen(area.logicalWidth, area.logicalHeight);
            const Rect box = coach->getComponent<platform::Image>()->placedOn(screen, shape.insets);
            for (const char* hud : {"Scorebug", "ScorebugChase", "ScorebugRequiredRate", "ScoreLabel",
                                    "OverLabel", "InPlayLabel", "Paused"}) {
                platform::GameObject* object = runtime().findIncludingInactive(hud);
                if (!object) {
                    continue;
                }
                const Rect other = object->getComponent<platform::Widget>()->placedOn(screen, shape.insets);
                EXPECT_FALSE(overlaps(box, other))
                    << "the coach " << describe(box) << " covers " << hud << " " << describe(other) << " in "
                    << c.scene << " at " << shape.name;
            }
        }
    }
}

// The innings' HUD as it stands while a ball is bowled: the scorebug's rows inside the strip, no
// two parts over each other, and none over the play (the striker, the ball's way from the bowler's
// hand to him, and where the marker may be dragged), at every shape, in a chase (the deepest strip).
TEST_F(MenuLayoutTest, TheInningsHudLeavesThePlayInViewAtEveryShape) {
    struct Case {
        const char* scene;
        std::vector<const char*> parts;  // what a player may see at once during a delivery
    };
    const Case cases[] = {
        {"batting",
         {"Scorebug", "CommentaryBacking", "TimingGauges", "InPlayLabel", "Paused", "TrajectoryButton",
          "ReplayButton", "ResetButton", "BatSpeedSlider", "BatSpeedText", "LoftButton", "RunButton"}},
        {"balling",
         {"Scorebug", "CommentaryBacking", "TimingGauges", "InPlayLabel", "Paused", "TrajectoryButton",
          "SwitchSideButton", "ReplayButton", "ResetButton", "BallSpeedSlider", "BallSpeedText",
          "BallTypeButton", "BowlButton"}},
    };
    // Between overs in "balling" the bowler's button shows instead of the gauges; the coaches' panel
    // shows before the first ball, the commentary between balls, the reset while a ball is loose.
    // (A speed's reading is its slider's own.)
    const std::vector<std::pair<const char*, const char*>> takesThePlaceOf = {
        {"BowlerButton", "TimingGauges"},   {"BowlingCoachPanel", "CommentaryBacking"},
        {"Coach", "CommentaryBacking"},     {"ResetButton", "CommentaryBacking"},
        {"ResetButton", "Coach"},           {"ResetButton", "BowlingCoachPanel"},
        {"BatSpeedText", "BatSpeedSlider"}, {"BallSpeedText", "BallSpeedSlider"}};
    // The play in the world: the striker from his boots to his helmet, the ball's way down the
    // pitch, and the marker's range of lengths.
    std::vector<platform::Vec3> play;
    for (float up = 0; up <= 1.9f; up += 0.38f) {
        for (const float across : {-0.4f, 0.4f}) {
            play.push_back(platform::Vec3(0.45f + across, up, 18.85f));
        }
    }
    for (float along = 0; along <= 1.0f; along += 0.1f) {
        play.push_back(platform::Vec3(0, 2.2f - 1.3f * along, 1.5f + 17.0f * along));
    }
    for (float z = 12.0f; z <= 18.5f; z += 1.3f) {
        for (const float x : {-1.0f, 1.0f}) {
            play.push_back(platform::Vec3(x, 0, z));
        }
    }
    for (const Case& c : cases) {
        game::Tosss::which = 3;
        harness().load(c.scene);
        harness().step();
        platform::GameObject* camera = runtime().find("DeliveryCamera");
        ASSERT_NE(camera, nullptr) << c.scene;
        std::vector<const char*> parts = c.parts;
        for (const auto& [part, instead] : takesThePlaceOf) {
            if (runtime().findIncludingInactive(part) &&
                std::find(parts.begin(), parts.end(), std::string(part)) == parts.end()) {
                parts.push_back(part);
            }
        }
        const auto together = [&](const char* a, const char* b) {
            for (const auto& [part, instead] : takesThePlaceOf) {
                if ((a == std::string(part) && b == std::string(instead)) ||
                    (b == std::string(part) && a == std::string(instead))) {
                    return false;
                }
            }
            return true;
        };
        for (const Shape& shape : kShapes) {
            const render::ScreenArea area = render::ScreenArea::fill(shape.width, shape.height);
            const Vec2 screen(area.logicalWidth, area.logicalHeight);
            runtime().setScreenSize(screen);
            runtime().setSafeInsets(shape.insets);
            const auto placed = [&](const char* name) {
                platform::GameObject* object = runtime().findIncludingInactive(name);
                EXPECT_NE(object, nullptr) << name << " in " << c.scene;
                const platform::Widget* widget = object ? object->getComponent<platform::Widget>() : nullptr;
                return widget ? widget->placedOn(screen, shape.insets) : Rect{};
            };
            const std::string where = std::string(" in ") + c.scene + " at " + shape.name;
            const Rect strip = placed("Scorebug");
            for (platform::GameObject* object : runtime().objects()) {
                if (object->transform().parent() != runtime().findIncludingInactive("Scorebug")) {
                    continue;
                }
                for (const platform::Widget* widget : object->getComponents<platform::Widget>()) {
                    EXPECT_TRUE(inside(widget->placedOn(screen, shape.insets), strip))
                        << object->name() << " leaves the scorebug" << where;
                }
            }
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const Rect a = placed(parts[i]);
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    if (together(parts[i], parts[j])) {
                        EXPECT_FALSE(overlaps(a, placed(parts[j])))
                            << parts[i] << " " << describe(a) << " and " << parts[j] << " "
                            << describe(placed(parts[j])) << " overlap" << where;
                    }
                }
                for (const platform::Vec3 point : play) {
                    const platform::Vec3 seen =
                        camera->getComponent<platform::Camera>()->worldToScreenPoint(point);
                    EXPECT_FALSE(overlaps(a, Rect{seen.x, seen.y, 0.01f, 0.01f}))
                        << parts[i] << " " << describe(a) << " covers the play at (" << point.x << ", "
                        << point.y << ", " << point.z << ")" << where;
                }
            }
        }
    }
}

TEST_F(MenuLayoutTest, TheTournamentsOneChoiceStandsInTheMiddleUntilThereIsAContinue) {
    harness().load("Selectcupteam");
    harness().step();
    const auto newGame = [&] { return runtime().find("Newgame")->getComponent<platform::Button>()->rect; };
    ASSERT_FALSE(shown("Continue"));
    EXPECT_NEAR(newGame().center().x, platform::kLayoutWidth / 2, 1.0f);
    // A tournament saved and continued later: Continue shows and takes the left place.
    press("Newgame");
    press("REd");
    press("Two");
    startProgram();
    harness().load("Selectcupteam");
    harness().step();
    ASSERT_TRUE(shown("Continue"));
    const Rect proceed = runtime().find("Continue")->getComponent<platform::Button>()->rect;
    EXPECT_FALSE(overlaps(proceed, newGame()));
    EXPECT_NEAR((proceed.center().x + newGame().center().x) / 2, platform::kLayoutWidth / 2, 1.0f);
}

}  // namespace
