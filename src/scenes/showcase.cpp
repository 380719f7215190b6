/*
 * Builds a scene for looking over the game's figures, ball and widgets without playing a match.
 * Small behaviours keep it moving: one steps each figure through its animation states, one drops
 * the ball again and again, one reports drags. The button, the slider and the drag area write to
 * the same status label, so it shows whichever acted last. The widgets live in objects made
 * through the runtime, which is why handlers can refer to them after buildShowcase has returned.
 */
#include "scenes/showcase.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "presentation/charatercontrol.h"
#include "render/pictures.h"
#include "scenes/figure.h"
#include "scenes/stadium.h"

namespace scenes {

using platform::GameObject;
using platform::Rect;
using platform::Vec2;
using platform::Vec3;

namespace {

// Plays each state of the figure's controller in turn and names it on a label
// that follows the figure on screen.
class ClipCycler : public platform::Behaviour {
  public:
    // The caption may be null, in which case the states still play without a name. Otherwise it
    // must outlive this behaviour, which holds only the pointer.
    ClipCycler(std::vector<std::string> states, platform::Label* caption)
        : states_(std::move(states)), caption_(caption) {}

    // Starts the first state at once instead of after the first 1.6 seconds.
    void onStart() override { show(0); }

    void onFrame() override {
        elapsed_ += time().deltaTime();
        // The empty check also protects the modulo below from dividing by zero. The timer restarts
        // from zero, so any overshoot is dropped and a state lasts slightly over 1.6 seconds.
        if (elapsed_ >= kSecondsPerState && !states_.empty()) {
            elapsed_ = 0;
            show((index_ + 1) % states_.size());
        }
        // Done every frame because the caption is placed on the screen, not in the world. Without
        // a main camera it stays where it last was.
        if (platform::Camera* camera = runtime().mainCamera(); camera && caption_) {
            const Vec3 above = transform().position() + Vec3(0, 2.15f, 0);
            const Vec3 screen = camera->worldToScreenPoint(above);
            // Half of the 140 width is taken off x to centre the caption over the figure.
            caption_->rect = Rect{screen.x - 70, screen.y, 140, 28};
            // Already in this screen's units.
            caption_->anchor = platform::Anchor::Left;
            caption_->verticalAnchor = platform::VerticalAnchor::Bottom;
        }
    }

  private:
    static constexpr float kSecondsPerState = 1.6f;
    void show(std::size_t index) {
        index_ = index;
        // Without an animator or any states neither the clip nor the caption changes, so the
        // caption names only a state that was really asked for. This also makes the show(0) at the
        // start harmless for an empty list.
        if (auto* animator = gameObject().getComponent<platform::Animator>(); animator && !states_.empty()) {
            animator->crossFade(states_[index_], 0.15f);
            if (caption_) {
                caption_->text = states_[index_];
            }
        }
    }
    std::vector<std::string> states_;
    platform::Label* caption_;
    std::size_t index_ = 0;
    float elapsed_ = 0;
};

// Drops the ball from a height again and again, so its shadow can be watched.
class BallDropper : public platform::Behaviour {
  public:
    void onStart() override { drop(); }
    void onFrame() override {
        elapsed_ += time().deltaTime();
        if (elapsed_ > 3.0f) {
            drop();
        }
    }

  private:
    void drop() {
        // Reset here and not in onFrame, so the first drop and the repeated ones both get a full
        // three seconds. Falling 3 units under the scene's gravity of 20 takes about 0.55 seconds,
        // which leaves time to watch what follows.
        elapsed_ = 0;
        transform().setPosition(Vec3(0.95f, 3.0f, 7.0f));
        // Moving the ball does not stop it: without this it would start the next drop with the
        // speed it had.
        if (auto* body = gameObject().getComponent<platform::RigidBody>()) {
            body->setVelocity(Vec3(0, 0, 0));
        }
    }
    float elapsed_ = 0;
};

// Writes where the pointer drags on the status line.
class DragReporter : public platform::Behaviour {
  public:
    explicit DragReporter(platform::Label& status) : status_(status) {}
    void onBeginDrag(Vec2 position) override { report("Drag from", position); }
    void onDrag(Vec2 position) override { report("Dragging at", position); }
    void onEndDrag(Vec2 position) override { report("Drag ended at", position); }

  private:
    void report(const char* what, Vec2 position) {
        char text[80];
        // Positions are rounded to whole units, and snprintf cuts the text to the buffer if it
        // should be too long.
        std::snprintf(text, sizeof text, "%s %.0f, %.0f", what, position.x, position.y);
        status_.text = text;
    }
    platform::Label& status_;
};

// A controller with the role's states and no transitions, so the cycler alone
// chooses what plays.
std::shared_ptr<const platform::AnimatorController> statesOnly(FigureRole role) {
    // Works on a copy, because clearing the transitions of the role's own controller would change
    // it for its other users.
    auto controller = std::make_shared<platform::AnimatorController>(*figureController(role));
    controller->transitions.clear();
    return controller;
}

// Returns the label itself so that callers can keep it and rewrite its text or rectangle later.
platform::Label& addLabel(platform::Runtime& runtime, const char* name, Rect rect, std::string text,
                          float size, platform::TextAlign align = platform::TextAlign::Center) {
    GameObject& object = runtime.createObject(name);
    auto& label = object.addComponent<platform::Label>(rect, std::move(text), size);
    label.align = align;
    return label;
}

}  // namespace

void buildShowcase(platform::Runtime& runtime) {
    runtime.physics().setGravity(Vec3(0, -20, 0));
    buildStadium(runtime);
    addDecorativeWickets(runtime);
    addCamera(runtime, "Camera", Vec3(0, 2.8f, 0.5f), Vec3(0, 0.9f, 11.0f), 42.0f);

    struct Cast {
        const char* name;
        FigureRole role;
    };
    // The order sets the places from left to right and the kit numbers, as both come from the
    // index.
    const Cast cast[] = {{"Striker", FigureRole::Striker},       {"Bowler", FigureRole::Bowler},
                         {"Fielder", FigureRole::Fielder},       {"Keeper", FigureRole::Keeper},
                         {"NonStriker", FigureRole::NonStriker}, {"Fielder2", FigureRole::Fielder},
                         {"Umpire", FigureRole::Umpire}};
    const int count = static_cast<int>(std::size(cast));
    for (int i = 0; i < count; ++i) {
        FigureOptions options;
        options.name = cast[i].name;
        options.role = cast[i].role;
        // Kits run from 0 to 5, so the seventh figure, the umpire, gets kit 0 again.
        options.kit = i % 6;
        options.controller = statesOnly(cast[i].role);
        GameObject& figure = makeFigure(runtime, options);
        // Steps of 1.9 from -5.7 put the fourth figure at 0 and the seventh at 5.7, so the line is
        // centred on the camera's x.
        figure.transform().setPosition(Vec3(-5.7f + 1.9f * static_cast<float>(i), 0, 11.0f));
        figure.transform().setEulerAngles(Vec3(0, 180, 0));  // facing the camera
        auto* animator = figure.getComponent<platform::Animator>();
        // Keeps clips that contain movement from carrying the figure out of its place in the line.
        animator->applyRootMotion = false;
        std::vector<std::string> states;
        // The list comes from the figure's own controller, so a state added to a role shows up
        // here without further work.
        for (const auto& state : animator->controller().states) {
            states.push_back(state.name);
        }
        // The rectangle is a placeholder: ClipCycler moves it over the figure's head every frame.
        platform::Label& caption =
            addLabel(runtime, (std::string(cast[i].name) + "Caption").c_str(), Rect{0, 0, 140, 28}, "", 22);
        figure.addComponent<ClipCycler>(states, &caption);
    }

    // Two figures at the back that run while the A key is held: one driven by
    // each keyboard behaviour. They live here only, where they cannot upset a match.
    struct Runner {
        const char* name;
        Vec3 position;
        float yaw;
        bool second;
    };
    // The two start on opposite sides and are turned opposite ways, at different depths (17 and
    // 19), so they do not share a line. The flag picks both the kit and the keyboard behaviour.
    for (const Runner& runner : {Runner{"Runner", Vec3(-7.0f, 0, 17.0f), 90.0f, false},
                                 Runner{"Runner2", Vec3(7.0f, 0, 19.0f), -90.0f, true}}) {
        FigureOptions options;
        options.name = runner.name;
        options.role = FigureRole::Fielder;
        options.kit = runner.second ? 5 : 2;
        options.controller = statesOnly(FigureRole::Fielder);
        GameObject& figure = makeFigure(runtime, options);
        figure.transform().setPosition(runner.position);
        figure.transform().setEulerAngles(Vec3(0, runner.yaw, 0));
        figure.getComponent<platform::Animator>()->applyRootMotion = false;
        // About 3 units a second at 60 frames a second: a jog across the outfield.
        constexpr float kRunnerSpeed = 0.05f;
        // These two get no ClipCycler; sbb or charatercontrol is their only driver added here, at
        // the same speed so the two can be compared.
        if (runner.second) {
            figure.addComponent<game::sbb>().speed = kRunnerSpeed;
        } else {
            figure.addComponent<game::charatercontrol>().speed = kRunnerSpeed;
        }
    }
    addLabel(runtime, "RunnerHint", Rect{24, 580, 700, 30}, "Hold A: the two figures at the back run", 22,
             platform::TextAlign::Left);

    GameObject& ball = runtime.createObject("ball");
    ball.setTag("Ball");
    dressBall(ball);
    // BallDropper looks this body up to stop the ball; if it were missing, the ball would only be
    // put back at its height.
    ball.addComponent<platform::RigidBody>(0.16f);
    ball.addComponent<platform::Collider>(platform::Shape::sphere(0.036f)).setMaterial(ballMaterial());
    ball.addComponent<BallDropper>();

    // One of each widget.
    addLabel(runtime, "Title", Rect{24, 660, 600, 50}, "Showcase", 44, platform::TextAlign::Left);
    platform::Label& status = addLabel(runtime, "Status", Rect{24, 616, 700, 36},
                                       "Press the button, drag the slider", 26, platform::TextAlign::Left);

    GameObject& banner = runtime.createObject("Banner");
    auto& bannerImage = banner.addComponent<platform::Image>(Rect{490, 560, 300, 110}, "banner-six");

    // Each icon is 78 wide and the step is 82, a gap of 4. The fifth starts at 1108 and ends at
    // 1186, just short of the pause button at 1196.
    float x = 780;
    for (const char* picture :
         {"ball-straight", "ball-spin-right", "ball-spin-left", "loft-ground", "loft-air"}) {
        GameObject& icon = runtime.createObject(picture);
        icon.addComponent<platform::Image>(Rect{x, 624, 78, 78}, picture);
        x += 82;
    }

    GameObject& surfaceObject = runtime.createObject("DragArea");
    surfaceObject.addComponent<platform::Image>(Rect{24, 140, 250, 100}, "panel");
    // The same rectangle as the picture and the hint label; all three must change together, or the
    // visible area and the one that takes drags drift apart.
    surfaceObject.addComponent<platform::DragSurface>(Rect{24, 140, 250, 100});
    surfaceObject.addComponent<DragReporter>(status);
    addLabel(runtime, "DragHint", Rect{24, 140, 250, 100}, "drag here", 24);

    GameObject& buttonObject = runtime.createObject("Button");
    auto& button = buttonObject.addComponent<platform::Button>(Rect{24, 30, 220, 90}, "Button");
    // The captured widgets outlive this function, but the button must not be removed before its
    // handler is done with it.
    button.onClick = [&status, &button, &bannerImage] {
        static const char* const banners[] = {"banner-four", "banner-six", "banner-wide", "banner-out"};
        status.text = "Button pressed " + std::to_string(button.clickCount) + " times";
        // The remainder keeps the index within the four names: a count of 5 gives 1, "banner-six".
        bannerImage.picture = banners[button.clickCount % 4];
    };
    GameObject& offObject = runtime.createObject("DisabledButton");
    auto& disabled = offObject.addComponent<platform::Button>(Rect{264, 30, 220, 90}, "Disabled");
    disabled.interactable = false;
    disabled.color = platform::Color{0.55f, 0.2f, 0.2f, 0.9f};

    GameObject& pictureButton = runtime.createObject("PauseButton");
    pictureButton.addComponent<platform::Button>(Rect{1196, 628, 72, 72}, "").picture = "pause";

    GameObject& sliderObject = runtime.createObject("Slider");
    auto& slider = sliderObject.addComponent<platform::Slider>(Rect{760, 50, 480, 50});
    // Set through the silent setter and before the handler is attached, so the status line keeps
    // its opening hint until the slider is moved.
    slider.setValueSilently(0.35f);
    slider.onValueChanged = [&status](float value) {
        char text[64];
        // Two decimals are shown, so the starting value would read "Slider at 0.35".
        std::snprintf(text, sizeof text, "Slider at %.2f", value);
        status.text = text;
    };
    addLabel(runtime, "SliderLabel", Rect{760, 100, 480, 34}, "Speed", 26);
}

}  // namespace scenes
