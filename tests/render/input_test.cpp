// SDL's mouse, finger and key events become the runtime's pointer and keys, and
// through the runtime they press buttons, move sliders and drive drag surfaces.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/harness.h"
#include "platform/widgets.h"
#include "render/screen.h"
#include "render/sdl_events.h"

namespace {

using platform::Rect;
using platform::Vec2;
using render::EventTranslator;
using render::ScreenArea;

// Feeds hand-made SDL events to the translator and checks what comes out at the far end. An event
// goes in with the ScreenArea fitted to the window; the translator turns window coordinates (y
// down) into logical ones (1280x720, y up) and updates the runtime's Input, and the next frame
// passes the pointer on to the widgets. Press and release may arrive in different frames, so one
// translator has to serve a whole test. The last tests leave SDL out and drive the widgets through
// the harness's own pointer calls.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The held-button mask in `motion.state` stays zero, so the translator has to remember from the
// earlier press that a drag is going on.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y down, so callers
// divide by the window's size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Only the keycode is filled in; the scancode stays zero, so the key must be recognised by its
// keycode.
SDL_Event key(bool down, SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

TEST(ScreenAreaTest, FitsTheLogicalScreenIntoAnyWindow) {
    struct Case {
        float width, height;
        Vec2 windowPoint, logical;
    };
    // The 1280x720 picture is scaled by the smaller of the two window ratios and centred, the rest
    // being bars. For 1280x1024 the scale is 1 and each bar is (1024 - 720) / 2 = 152 high, so
    // window y 152 is logical y 720. For 640x360 the scale is 0.5, so (320, 90) gives x 640 and y
    // 720 - 180 = 540.
    const Case cases[] = {
        {1280, 720, {0, 0}, {0, 720}},          // top-left corner
        {1280, 720, {640, 360}, {640, 360}},    // the middle
        {2560, 1440, {2560, 1440}, {1280, 0}},  // twice the size: bottom-right corner
        {1600, 720, {160, 720}, {0, 0}},        // wider: bars left and right
        {1280, 1024, {0, 152}, {0, 720}},       // taller: bars above and below
        {640, 360, {320, 90}, {640, 540}},
    };
    for (const Case& c : cases) {
        const ScreenArea area = ScreenArea::fit(c.width, c.height);
        const Vec2 logical = area.toLogical(c.windowPoint);
        EXPECT_NEAR(logical.x, c.logical.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(logical.y, c.logical.y, 1e-3) << c.width << "x" << c.height;
        const Vec2 back = area.toTarget(logical);
        EXPECT_NEAR(back.x, c.windowPoint.x, 1e-3);
        EXPECT_NEAR(back.y, c.windowPoint.y, 1e-3);
    }
}

// The translator's output is checked through the runtime: its pointer state after
// a frame, and the widget events it raises.
class PointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The widgets exist only once load has run this builder, which fills the two pointers the
        // tests use.
        harness.runtime().registerScene("widgets", [this](platform::Runtime& runtime) {
            button = &runtime.createObject("Button").addComponent<platform::Button>(Rect{100, 100, 200, 100},
                                                                                    "Go");
            slider = &runtime.createObject("Slider").addComponent<platform::Slider>(Rect{600, 100, 400, 60});
        });
        harness.load("widgets");
    }
    // Sends SDL events through the translator into the runtime, then runs a frame.
    void send(std::initializer_list<SDL_Event> events, Vec2 window = Vec2(1280, 720)) {
        // Events in one list share a single frame, while a press and a release sent by separate
        // calls are a frame apart.
        for (const SDL_Event& event : events) {
            translator.translate(event, harness.runtime().input(), ScreenArea::fit(window.x, window.y),
                                 window);
        }
        harness.step();
    }
    // Window coordinates (y down) of a logical point in a 1280x720 window.
    static int wx(float x) { return static_cast<int>(x); }
    // Flips y: logical 150 becomes window 570. This holds only for the default window, which has
    // scale 1 and no bars.
    static int wy(float y) { return static_cast<int>(720 - y); }

    // Carries the held button and the followed finger from one send to the next. GoogleTest makes
    // a new fixture for each test, so nothing stays pressed between tests.
    EventTranslator translator;
    platform::Harness harness{5};
    platform::Button* button = nullptr;
    platform::Slider* slider = nullptr;
};

TEST_F(PointerTest, MousePressesAButtonAndDragsASlider) {
    send({mouseButton(true, wx(200), wy(150))});
    EXPECT_TRUE(harness.runtime().input().pointerDown());
    EXPECT_FLOAT_EQ(harness.runtime().input().pointerPosition().x, 200);
    EXPECT_FLOAT_EQ(harness.runtime().input().pointerPosition().y, 150);
    send({mouseButton(false, wx(200), wy(150))});
    EXPECT_EQ(button->clickCount, 1);

    // The knob runs along the track inside the slider's rectangle; a press maps onto it.
    const platform::SliderLayout track = slider->layout();
    // Press and motion fall in the same frame, and the value must come from the last position,
    // 900, not from the press at 700.
    send({mouseButton(true, wx(700), wy(130)), mouseMotion(wx(900), wy(130))});
    EXPECT_NEAR(slider->value(), (900 - track.trackLeft) / (track.trackRight - track.trackLeft), 1e-4);
    send({mouseButton(false, wx(900), wy(130))});
    EXPECT_FALSE(harness.runtime().input().pointerDown());
}

TEST_F(PointerTest, MouseEventsThatAreNotThePointerAreIgnored) {
    // Motion with no button held, the right button, and SDL's copies of touches.
    send({mouseMotion(wx(700), wy(130)), mouseButton(true, wx(200), wy(150), SDL_BUTTON_RIGHT),
          mouseButton(true, wx(200), wy(150), SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    // SDL marks the mouse events it makes out of touches with SDL_TOUCH_MOUSEID. Were they
    // accepted, a single tap would reach the pointer twice, once as a finger and once as a mouse.
    EXPECT_FALSE(harness.runtime().input().pointerDown());
    send({mouseButton(false, wx(200), wy(150), SDL_BUTTON_RIGHT)});
    EXPECT_EQ(button->clickCount, 0);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(PointerTest, TouchFeedsTheSamePointerInLetterboxedWindows) {
    // A 1600x720 window: the logical screen spans x 160..1440. The button's centre
    // (200, 150) is at window x 360, y 570.
    const Vec2 wide(1600, 720);
    // The fractions are of the whole window, bars included, hence 1600 and not 1280. At scale 1
    // with a bar of 160, x 360 becomes 360 - 160 = 200 and y 570 becomes 720 - 570 = 150.
    send({finger(SDL_FINGERDOWN, 77, 360.0f / 1600, 570.0f / 720)}, wide);
    EXPECT_TRUE(harness.runtime().input().pointerDown());
    EXPECT_NEAR(harness.runtime().input().pointerPosition().x, 200, 0.01);
    EXPECT_NEAR(harness.runtime().input().pointerPosition().y, 150, 0.01);
    send({finger(SDL_FINGERUP, 77, 360.0f / 1600, 570.0f / 720)}, wide);
    EXPECT_EQ(button->clickCount, 1);
    // An up for a finger never seen down does nothing.
    send({finger(SDL_FINGERUP, 5, 0.2f, 0.7f)}, wide);
    EXPECT_EQ(button->clickCount, 1);
}

TEST_F(PointerTest, WithMultiTouchOffASecondFingerIsIgnored) {
    harness.runtime().input().setMultiTouchEnabled(false);
    // First finger on the slider at 0.25; a second lands on the button and lifts.
    send({finger(SDL_FINGERDOWN, 1, 700.0f / 1280, (720 - 130.0f) / 720)});
    send({finger(SDL_FINGERDOWN, 2, 200.0f / 1280, (720 - 150.0f) / 720),
          finger(SDL_FINGERUP, 2, 200.0f / 1280, (720 - 150.0f) / 720)});
    EXPECT_EQ(button->clickCount, 0);
    // The second finger has lifted, yet the first must still hold the slider: 800 is the middle of
    // its rectangle, 600 to 1000, so the value is 0.5.
    send({finger(SDL_FINGERMOTION, 1, 800.0f / 1280, (720 - 130.0f) / 720)});
    EXPECT_NEAR(slider->value(), 0.5f, 1e-3);
    send({finger(SDL_FINGERUP, 1, 800.0f / 1280, (720 - 130.0f) / 720)});
    // Once every finger is up, the next one to land is followed.
    send({finger(SDL_FINGERDOWN, 9, 200.0f / 1280, (720 - 150.0f) / 720),
          finger(SDL_FINGERUP, 9, 200.0f / 1280, (720 - 150.0f) / 720)});
    EXPECT_EQ(button->clickCount, 1);
}

// A thumb resting on the field (no control under it) gives way to a second finger on a button.
TEST_F(PointerTest, WithMultiTouchOffASecondFingerWorksTheControlsBesideARestingThumb) {
    harness.runtime().input().setMultiTouchEnabled(false);
    send({finger(SDL_FINGERDOWN, 1, 600.0f / 1280, (720 - 500.0f) / 720)});
    send({finger(SDL_FINGERDOWN, 2, 200.0f / 1280, (720 - 150.0f) / 720)});
    send({finger(SDL_FINGERUP, 2, 200.0f / 1280, (720 - 150.0f) / 720)});
    EXPECT_EQ(button->clickCount, 1);
    send({finger(SDL_FINGERUP, 1, 600.0f / 1280, (720 - 500.0f) / 720)});
    EXPECT_EQ(button->clickCount, 1);
}

TEST_F(PointerTest, KeysAreHeldUntilReleased) {
    platform::Input& input = harness.runtime().input();
    send({key(true, SDLK_a)});
    EXPECT_TRUE(input.keyHeld("a"));
    // The repeat comes before the release in the same frame, and the key must end up released, so
    // a repeat may not outlast the release that follows it.
    send({key(true, SDLK_a, true), key(false, SDLK_a)});
    EXPECT_FALSE(input.keyHeld("a"));
    send({key(true, SDLK_SPACE)});
    EXPECT_TRUE(input.keyHeld("space"));
}

TEST(EventTranslatorTest, WindowCloseAndResizeAreReported) {
    EventTranslator translator;
    platform::Input input;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    const ScreenArea area = ScreenArea::fit(1280, 720);
    // A closed window is reported like a request to quit, so a caller has one outcome to handle
    // for both.
    EXPECT_EQ(translator.translate(quit, input, area, Vec2(1280, 720)), EventTranslator::Outcome::Quit);
    EXPECT_EQ(translator.translate(close, input, area, Vec2(1280, 720)), EventTranslator::Outcome::Quit);
    EXPECT_EQ(translator.translate(resize, input, area, Vec2(1280, 720)), EventTranslator::Outcome::Resized);
}

// What the widgets do with the pointer, driven through the harness as a player would.
class Recorder : public platform::Behaviour {
  public:
    void onBeginDrag(Vec2 position) override { events.push_back("begin " + text(position)); }
    void onDrag(Vec2 position) override { events.push_back("drag " + text(position)); }
    void onEndDrag(Vec2 position) override { events.push_back("end " + text(position)); }
    std::vector<std::string> events;

  private:
    // Cuts the coordinates to whole units so that a drag can be compared as a list of strings. The
    // cut is towards zero, so 199.9 would read 199; test positions should be whole numbers.
    static std::string text(Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};

TEST(WidgetEventsTest, ButtonsRespondOnlyWhenShownInteractableAndReleasedOnThem) {
    struct Case {
        const char* what;
        bool interactable, shown;
        Vec2 releaseAt;
        int clicks;
    };
    const Case cases[] = {
        {"a press", true, true, {150, 150}, 1},
        {"not interactable", false, true, {150, 150}, 0},
        {"hidden", true, false, {150, 150}, 0},
        {"released off the button", true, true, {500, 500}, 0},
    };
    for (const Case& c : cases) {
        platform::Harness harness;
        int handled = 0;
        platform::Button* button = nullptr;
        harness.runtime().registerScene("one", [&](platform::Runtime& runtime) {
            button = &runtime.createObject("Button").addComponent<platform::Button>(Rect{100, 100, 100, 100},
                                                                                    "B", [&] { ++handled; });
            button->interactable = c.interactable;
            button->gameObject().setActive(c.shown);
            // A label over the button does not take its presses.
            runtime.createObject("Caption").addComponent<platform::Label>(Rect{100, 100, 100, 100},
                                                                          "over it");
        });
        harness.load("one");
        // The press lands inside the button's rectangle in each case; only the release point
        // varies, so the last case shows that a press alone makes no click.
        harness.pointerDown(Vec2(150, 150));
        harness.pointerUp(c.releaseAt);
        EXPECT_EQ(handled, c.clicks) << c.what;
        EXPECT_EQ(button->clickCount, c.clicks) << c.what;
    }
}

TEST(WidgetEventsTest, SlidersFollowThePointerAndReportChanges) {
    platform::Harness harness;
    std::vector<float> reported;
    platform::Slider* slider = nullptr;
    harness.runtime().registerScene("one", [&](platform::Runtime& runtime) {
        slider = &runtime.createObject("Slider").addComponent<platform::Slider>(
            Rect{200, 100, 400, 50}, [&](float value) { reported.push_back(value); });
    });
    harness.load("one");
    const platform::SliderLayout track = slider->layout();
    // Turns a fraction of the track into a point on it; y 120 lies within the slider's rectangle,
    // 100 to 150. Fractions above 1 fall past the track's end.
    const auto along = [&](float fraction) {
        return Vec2(track.trackLeft + (track.trackRight - track.trackLeft) * fraction, 120);
    };
    harness.swipe(along(0.25f), along(1.25f), 2);  // from a quarter, past the end
    // Two steps from 0.25 to 1.25 put the pointer at 0.75 and then at 1.25, which is clamped to 1.
    // With the press that makes three reports, so the release must not add a fourth.
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_FLOAT_EQ(reported[0], 0.25f);
    EXPECT_FLOAT_EQ(reported[1], 0.75f);
    EXPECT_FLOAT_EQ(reported[2], 1.0f);
    slider->interactable = false;
    EXPECT_FALSE(harness.setSlider("Slider", 0.1f));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST(WidgetEventsTest, DragSurfacesReportBeginDragAndEndInScreenUnits) {
    platform::Harness harness;
    Recorder* recorder = nullptr;
    harness.runtime().registerScene("one", [&](platform::Runtime& runtime) {
        platform::GameObject& object = runtime.createObject("Swipe");
        object.addComponent<platform::DragSurface>(Rect{0, 0, 1280, 720});
        recorder = &object.addComponent<Recorder>();
    });
    harness.load("one");
    // The two steps pass through the midpoint (500, 200). The drag must begin at the place of the
    // press, (600, 300), not where the pointer was when the threshold was passed.
    harness.swipe(Vec2(600, 300), Vec2(400, 100), 2);
    const std::vector<std::string> expected = {"begin 600,300", "drag 500,200", "drag 400,100",
                                               "end 400,100"};
    EXPECT_EQ(recorder->events, expected);
    // A press that never moves past the threshold is no drag.
    recorder->events.clear();
    harness.pointerDown(Vec2(10, 10));
    harness.pointerMove(Vec2(11, 10));
    harness.pointerUp(Vec2(11, 10));
    EXPECT_TRUE(recorder->events.empty());
}

}  // namespace
