#include "app/application.h"

#include "app/autoplay.h"
#include "app/bowling_bot.h"
#include "app/browser_hooks.h"
#include "app/match_autoplay.h"
#include "app/monkey.h"
#include "app/options.h"
#include "bowling/bat_ai.h"
#include "menus/match_record.h"
#include "menus/records.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ad_settings.h"
#include "platform/harness.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/sdl_audio.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "platform/web.h"
#include "presentation/charts.h"
#include "presentation/first_ball_coach.h"
#include "render/frame_counter.h"
#include "render/quality.h"
#include "render/render_scale.h"
#include "render/renderer.h"
#include "render/sdl_events.h"
#include "render/window.h"
#include "scenes/menu_style.h"
#include "scenes/registry.h"

namespace app {

namespace {

std::string& dataDirectoryStore() {
    static std::string directory;
    return directory;
}

RunTimings& timingsStore() {
    static RunTimings timings;
    return timings;
}

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kFolderInUseScene = "FolderInUse";

// The 3D view's share of the screen for the render scale's controller (0.6 to 1). On a
// phone's high pixel ratio the range reaches down to the page's CSS pixels instead (a
// third of the canvas each way at ratio 3), where phones commonly draw their 3D, in
// whole fractions of the canvas (1, 1/2, 1/3), so each of the picture's pixels covers
// whole pixels of the screen and is copied, not resampled; the HUD and its text stay at
// the full ratio. On the desktop the two are the same.
float sceneScaleFor(float controllerScale) {
    constexpr float lowest = render::RenderScaleController::kLowest;
    const float floor = platform::web::cssPixelScale();
    if (floor >= lowest) {
        return controllerScale;
    }
    const float along = (controllerScale - lowest) / (render::RenderScaleController::kHighest - lowest);
    const float wanted = floor + std::clamp(along, 0.0f, 1.0f) * (1.0f - floor);
    const long most = std::max(1L, static_cast<long>(std::floor(1.0f / floor + 0.001f)));
    return 1.0f / static_cast<float>(std::clamp(std::lround(1.0f / wanted), 1L, most));
}

void say(const Options& options, const std::string& line) {
    if (options.verbose) {
        std::fprintf(stderr, "cricket: %s\n", line.c_str());
    }
}

// Runs `work` with stderr silenced unless --verbose: the display and sound
// libraries write at length when there is no display or no sound device
// (Wayland, ALSA), and the program says what matters in one line of its own.
template <class Work>
auto quietly(const Options& options, Work work) {
    if (options.verbose) {
        return work();
    }
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY);
    if (saved >= 0 && sink >= 0) {
        dup2(sink, STDERR_FILENO);
    }
    auto result = work();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (sink >= 0) {
        close(sink);
    }
    return result;
}

int runHeadless(platform::Runtime& runtime, const Options& options) {
    // As fast as it goes, at the fixed frame time: tests and the simulator.
    for (long frame = 0; !runtime.quitRequested() && (options.frames < 0 || frame < options.frames);
         ++frame) {
        runtime.frame(kFrameSeconds);
    }
    return reportSaveTrouble(0);
}

// A game in a window, in the stages of its life: open the window and the
// renderer, open the sound (in a browser, at the first touch), then frame by
// frame take the events, play the frame, write a screenshot if one is asked for,
// and show the frame at the display's pace; close by detaching from the runtime.
class WindowedRun {
  public:
    WindowedRun(platform::Runtime& runtime, const Options& options,
                std::chrono::steady_clock::time_point started)
        : runtime_(runtime),
          options_(options),
          started_(started),
          // A screenshot run steps at the fixed frame time, so its picture does not
          // depend on how fast the machine is.
          fixedTime_(!options.screenshot.empty()),
          frames_(options.frames >= 0 ? options.frames : (fixedTime_ ? 60 : -1)),
          // The browser's display paces its loop and draws out of the program's sight:
          // there the time between frames is what tells.
          renderScale_(platform::web::isBrowser() ? render::RenderScaleController::Measure::Interval
                                                  : render::RenderScaleController::Measure::Work),
          showFps_(options.showFps) {}

    int run() {
        // A player's own game: the first-ball coach remembers that it was understood.
        game::FirstBallCoach::remembersAcrossRuns = options_.screenshot.empty();
        if (!openWindow() || !startRenderer()) {
            return 1;
        }
        attachToRuntime();
        // A browser lets a page's sound start only after the player's first touch; made
        // before it, the sound would only wait (with a warning) until then.
        soundOpen_ = !platform::web::isBrowser();
        if (soundOpen_) {
            openSound();
        }
        milestone("sound open");
        chooseRenderScale();
        last_ = std::chrono::steady_clock::now();
        for (long frame = 0; !runtime_.quitRequested() && (frames_ < 0 || frame < frames_); ++frame) {
            const auto frameStart = std::chrono::steady_clock::now();
            takeEvents();
            if (!soundOpen_ && platform::web::playerHasTouched()) {
                soundOpen_ = true;
                openSound();
            }
            if (runtime_.quitRequested()) {
                break;
            }
            if (pageIsCovered()) {
                // Behind the page's cover nothing is seen: the match waits paused and no frame
                // is made or drawn until the phone is turned back.
                pauseWhileAway(runtime_);
                platform::web::waitForDisplayFrame();
                last_ = std::chrono::steady_clock::now();
                --frame;
                continue;
            }
            const float elapsed =
                fixedTime_ ? kFrameSeconds : std::chrono::duration<float>(frameStart - last_).count();
            last_ = frameStart;
            playFrame(frame, elapsed);
            writeScreenshotAt(frame);
            showFrame(frame, frameStart, elapsed);
        }
        detachFromRuntime();
        return exitCode_;
    }

  private:
    // Where start-up's time goes, for --verbose.
    void milestone(const char* what) const {
        const double at =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
        char line[96];
        std::snprintf(line, sizeof line, "%s %.1f ms after start", what, at);
        say(options_, line);
    }

    bool openWindow() {
        render::WindowOptions windowOptions;
        windowOptions.title = "Cricket";
        windowOptions.requireDisplay = options_.screenshot.empty();
        windowOptions.width = options_.windowWidth;
        windowOptions.height = options_.windowHeight;
        milestone("opening the window");
        if (!quietly(options_, [&] { return window_.open(windowOptions, error_); })) {
            std::fprintf(stderr,
                         "cricket: cannot open a window (%s); run with --headless to play without one\n",
                         error_.c_str());
            return false;
        }
        say(options_, "OpenGL " + window_.describeContext());
        milestone("window open");
        return true;
    }

    bool startRenderer() {
        if (!renderer_.initialise(error_)) {
            std::fprintf(stderr, "cricket: the renderer could not start: %s\n", error_.c_str());
            return false;
        }
        // The browser's software renderer (and WebGL's per-draw cost) pays for each copy
        // of an instanced draw as for a draw of its own: the crowd alone is a thousand.
        renderer_.setMergeCopies(platform::web::isBrowser());
        milestone("renderer ready");
        return true;
    }

    // The logical screen follows the window's shape; widgets and cameras read it from the runtime.
    void followWindowSize() {
        const platform::Vec2 size = window_.drawableSize();
        renderer_.setDrawableSize(static_cast<int>(size.x), static_cast<int>(size.y));
        const render::ScreenArea area = renderer_.screenArea();
        runtime_.setScreenSize(platform::Vec2(area.logicalWidth, area.logicalHeight));
    }

    void attachToRuntime() {
        followWindowSize();
        runtime_.setFrameDrawer(&renderer_);
        exposeScreenToPage(&runtime_, &window_);
    }

    void openSound() {
        if (auto audio = quietly(options_, [&] { return platform::SdlAudio::open(error_); })) {
            say(options_, "sound at " + std::to_string(audio->deviceRate()) + " Hz");
            runtime_.setAudioOutput(std::move(audio));
        } else {
            say(options_, "no sound (" + error_ + "); playing silently");
        }
    }

    // A screenshot is drawn at full scale unless a scale is asked for, so its
    // picture is the same on any machine; else the setting may pin one.
    void chooseRenderScale() {
        if (options_.renderScale > 0) {
            renderScale_.pin(options_.renderScale);
        } else if (fixedTime_) {
            renderScale_.pin(1.0f);
        } else if (const auto setting = platform::Settings::current().text(render::kRenderScaleSetting)) {
            if (const auto pinned = render::RenderScaleController::pinnedBy(*setting)) {
                renderScale_.pin(*pinned);
            }
        }
    }

    void takeEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat) {
                showFps_ = !showFps_;
            }
            const auto outcome =
                translator_.translate(event, runtime_.input(), window_.windowArea(), window_.windowSize());
            if (outcome == render::EventTranslator::Outcome::Quit) {
                runtime_.quit();
            } else if (outcome == render::EventTranslator::Outcome::Resized) {
                followWindowSize();
            } else if (outcome == render::EventTranslator::Outcome::Hidden) {
                pauseWhileAway(runtime_);
            }
        }
    }

    void playFrame(long frame, float elapsed) {
        runPageRequests(runtime_);
        runtime_.setSafeInsets(pageSafeInsets(window_.windowArea().scale));
        // On a phone the canvas has the device's pixel ratio, so text is sharp; the 3D view is
        // scaled by the measured frame time, down to the page's CSS pixels.
        renderer_.setRenderScale(sceneScaleFor(renderScale_.scale()));
        // A screenshot keeps the quality its setting says (auto: High), whatever the machine.
        quality_.follow(platform::Settings::current().text(render::kQualitySetting));
        renderer_.setShadows(quality_.quality() == render::Quality::High);
        renderer_.setCornerText(showFps_ ? frameCounter_.text() : std::string());
        runtime_.frame(frame == 0 ? kFrameSeconds : elapsed);
        if (runtime_.activeSceneName() != sceneShown_) {
            sceneShown_ = runtime_.activeSceneName();
            platform::web::sceneShown(sceneShown_);
        }
        if (frame == 0) {
            timingsStore().startToFirstFrameMilliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_)
                    .count();
            say(options_, "first frame drawn " +
                              std::to_string(timingsStore().startToFirstFrameMilliseconds) +
                              " ms after start");
        }
    }

    void writeScreenshotAt(long frame) {
        if (!fixedTime_ || frame != frames_ - 1) {
            return;
        }
        if (!renderer_.writePng(options_.screenshot, error_)) {
            std::fprintf(stderr, "cricket: %s\n", error_.c_str());
            exitCode_ = 1;
        } else {
            say(options_, "wrote " + options_.screenshot);
        }
    }

    // Swaps, measures what the frame cost for the render scale and the frame
    // counter, and waits out the rest of the frame where nothing else paces it.
    void showFrame(long frame, std::chrono::steady_clock::time_point frameStart, float elapsed) {
        window_.swap();
        const auto swapped = std::chrono::steady_clock::now();
        // What a frame costs: the longer of making it and drawing it (they overlap,
        // one frame in flight). A software renderer draws after the swap, so the
        // time left in the frame is spent waiting for the drawing to end instead of
        // sleeping: a frame not drawn by then costs the whole frame at least.
        double work = std::chrono::duration<double>(swapped - frameStart).count();
        if (!fixedTime_ && !platform::web::isBrowser()) {
            const double left = kFrameSeconds - work;
            const bool drawn = left > 0 && window_.waitForLastFrame(left);
            const double drawing =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - swapped).count();
            work = drawn ? std::max(work, drawing) : std::max(work, static_cast<double>(kFrameSeconds));
        }
        platform::web::frameShown();
        if (frame > 0) {
            // The first frame's figures are the start-up's, not drawing's.
            renderScale_.frameFinished(renderScale_.pinned() ? 0.0
                                                             : (platform::web::isBrowser() ? elapsed : work));
            if (!fixedTime_) {
                // In the browser the shadows also go where a smaller 3D view was found not to
                // help (a software renderer): the scale can do nothing more there either.
                const bool scaleDoesNoMore =
                    renderScale_.scale() <= render::RenderScaleController::kLowest + 0.001f ||
                    (platform::web::isBrowser() && renderScale_.smallerGivenUp());
                quality_.frameFinished(platform::web::isBrowser() ? elapsed : work, scaleDoesNoMore);
            }
            if (frameCounter_.frameShown(elapsed, work, renderer_.lastFrame().renderScale)) {
                say(options_, frameCounter_.text());
            }
        }
        if (!platform::web::waitForDisplayFrame() && !fixedTime_) {
            // Vsync is not everywhere (Xvfb, offscreen): cap the rate here too.
            const auto budget = std::chrono::duration<float>(kFrameSeconds);
            const auto spent = std::chrono::steady_clock::now() - frameStart;
            if (spent < budget) {
                SDL_Delay(static_cast<Uint32>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent).count()));
            }
        }
    }

    void detachFromRuntime() {
        exposeScreenToPage(nullptr, nullptr);
        runtime_.setFrameDrawer(nullptr);
        // Sources go with the runtime; the output goes back to silence before the mixer closes.
        runtime_.setAudioOutput(std::make_unique<platform::SilentAudio>());
    }

    platform::Runtime& runtime_;
    const Options& options_;
    const std::chrono::steady_clock::time_point started_;
    const bool fixedTime_;
    const long frames_;
    render::GameWindow window_;
    render::Renderer renderer_;
    render::EventTranslator translator_;
    render::RenderScaleController renderScale_;
    render::QualityController quality_;
    render::FrameCounter frameCounter_;
    std::string error_;
    std::string sceneShown_;
    std::chrono::steady_clock::time_point last_;
    bool soundOpen_ = false;
    bool showFps_ = false;
    int exitCode_ = 0;
};

int runWindowed(platform::Runtime& runtime, const Options& options,
                std::chrono::steady_clock::time_point started) {
    return WindowedRun(runtime, options, started).run();
}

}  // namespace

std::string sceneList() {
    platform::Runtime runtime;
    scenes::registerAll(runtime);
    std::string names;
    for (const std::string& name : runtime.sceneNames()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

const std::string& dataDirectoryOverride() {
    return dataDirectoryStore();
}

const RunTimings& lastRunTimings() {
    return timingsStore();
}

void installAds(platform::Runtime& runtime, const Options& options) {
    platform::AdSettings settings = platform::readAdSettings();
    if (!options.bannerUnit.empty()) {
        settings.units.banner = options.bannerUnit;
    }
    if (!options.interstitialUnit.empty()) {
        settings.units.interstitial = options.interstitialUnit;
    }
    if (!options.headless && !options.noAds && settings.enabled) {
        runtime.setAdService(std::make_unique<platform::HouseAds>(runtime));
    }
    runtime.ads().units = settings.units;
}

namespace {

// The screen a second copy of the game opens on: which folder is in use, and Quit.
void registerFolderInUse(platform::Runtime& runtime, const std::string& problem) {
    runtime.registerScene(kFolderInUseScene, [problem](platform::Runtime& scene) {
        using namespace scenes::menu_style;
        scenes::menu_style::panel(scene, "FolderInUsePanel", platform::Rect{140, 150, 1000, 420});
        std::string words = problem;
        words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
        auto& text = *caption(scene, "FolderInUseText", platform::Rect{180, 330, 920, 200},
                              words +
                                  ".\nClose the other copy first: two copies on one folder would "
                                  "overwrite each other's progress.",
                              30)
                          .getComponent<platform::Label>();
        text.align = platform::TextAlign::Left;
        button(scene, "FolderInUseQuit", platform::Rect{490, 190, 300, kButtonHeight}, "Quit",
               [&scene] { scene.quit(); });
    });
    runtime.loadScene(kFolderInUseScene);
}

// The bots in a window: every frame the bots play is the game's own, at the fixed
// frame time, exactly as headless; the window only shows them, one frame in
// `speed`, at 60 a second, so a match plays at `speed` times real time and prints
// the same log as the same seed headless.
class BotWindow {
  public:
    bool open(const Options& options, std::string& error) {
        render::WindowOptions windowOptions;
        windowOptions.title = "Cricket (bots playing)";
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        if (!quietly(options, [&] { return window_.open(windowOptions, error); })) {
            return false;
        }
        if (!renderer_.initialise(error)) {
            return false;
        }
        followWindowSize();
        speed_ = options.speed > 0 ? options.speed : 1;
        verbose_ = options.verbose;
        quiet_ = options;
        last_ = std::chrono::steady_clock::now();
        return true;
    }

    void watch(platform::Runtime& runtime) {
        if (&runtime != watched_) {
            // A new harness: its screen is the window's, and it plays the window's sound.
            watched_ = &runtime;
            runtime.setPresented(true);
            runtime.setScreenSize(screen_);
            std::string error;
            if (auto audio = quietly(quiet_, [&] { return platform::SdlAudio::open(error); })) {
                runtime.setAudioOutput(std::move(audio));
            }
        }
        const std::string scene = runtime.activeSceneName();
        if (scene != scene_) {
            scene_ = scene;
            // The bots press on at once; a watcher is given the break and result screens
            // (and their charts, turned one by one) for a while first.
            if (scene == "Tobat" || scene == "Toball" || scene == "win" || scene == "loss") {
                hold(runtime);
            }
        }
        if (++frames_ % speed_ != 0) {
            return;
        }
        show(runtime);
    }

  private:
    void show(platform::Runtime& runtime) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                // The bots' loops know no quit: the run ends here, its log written so far.
                std::fflush(stdout);
                std::_Exit(0);
            }
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                followWindowSize();
            }
        }
        renderer_.drawFrame(runtime);
        window_.swap();
        const auto budget = std::chrono::duration<double>(1.0 / 60.0);
        const auto spent = std::chrono::steady_clock::now() - last_;
        if (spent < budget) {
            SDL_Delay(static_cast<Uint32>(
                std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent).count()));
        }
        last_ = std::chrono::steady_clock::now();
    }

    // Draws the screen as it stands, with no frame of the game run, so the log is unchanged.
    void hold(platform::Runtime& runtime) {
        constexpr int kFramesPerChart = 75;
        game::ChartPages* charts = nullptr;
        if (platform::GameObject* object = runtime.find("Charts")) {
            charts = object->getComponent<game::ChartPages>();
        }
        const int frames = charts ? kFramesPerChart * static_cast<int>(std::size(game::kChartKinds)) : 120;
        for (int frame = 1; frame <= frames; ++frame) {
            show(runtime);
            if (charts && frame % kFramesPerChart == 0) {
                charts->turn();
            }
        }
    }

    void followWindowSize() {
        const platform::Vec2 size = window_.drawableSize();
        renderer_.setDrawableSize(static_cast<int>(size.x), static_cast<int>(size.y));
        // The screen the HUD is laid out on follows the window's shape, as in a player's game.
        const render::ScreenArea area = renderer_.screenArea();
        screen_ = platform::Vec2(area.logicalWidth, area.logicalHeight);
        if (watched_) {
            watched_->setScreenSize(screen_);
        }
    }

    render::GameWindow window_;
    render::Renderer renderer_;
    platform::Runtime* watched_ = nullptr;
    platform::Vec2 screen_{1280, 720};
    std::string scene_;
    long frames_ = 0;
    int speed_ = 1;
    bool verbose_ = false;
    Options quiet_;
    std::chrono::steady_clock::time_point last_;
};

int runBots(const Options& options);

// The bot plays whole innings (headless, or watched in a window) and prints them ball by ball.
int runAutoplay(const Options& options) {
    if (options.headless) {
        return runBots(options);
    }
    BotWindow window;
    std::string error;
    if (!window.open(options, error)) {
        std::fprintf(stderr,
                     "cricket: cannot open a window (%s); add --headless to let the bots play without one\n",
                     error.c_str());
        return 1;
    }
    platform::Harness::afterEveryFrame() = [&window](platform::Runtime& runtime) { window.watch(runtime); };
    const int code = runBots(options);
    platform::Harness::afterEveryFrame() = nullptr;
    return code;
}

int runBots(const Options& options) {
    // The option table has made sure this is a headless run of one of the bot's scenes.
    // The computer batsmen's strength in quick matches, without touching the player's settings.
    game::BatAi::chosenDifficulty = options.difficulty;
    // Without --scene the bot starts at the main menu and plays whole matches.
    if (options.scene == "mainmenu") {
        return runMatchAutoplay(options, stdout);
    }
    if (options.scene == "balling") {
        BallingSimulationOptions simulation;
        simulation.overs = options.overs == 0 ? 2 : options.overs;
        simulation.innings = options.innings;
        simulation.skill = options.skill;
        simulation.commentary = options.commentary;
        simulation.seed = options.seedGiven ? options.seed : 1;
        simulation.floor = options.floor;
        if (!options.bowlAt.empty()) {
            std::string error;
            simulation.pinned = parseBowlAt(options.bowlAt, simulation.pinnedPlan, error);
        }
        const std::vector<InningsSummary> summaries = simulateBallingInnings(simulation, stdout);
        const bool stuck = std::any_of(summaries.begin(), summaries.end(),
                                       [](const InningsSummary& summary) { return summary.timedOut; });
        return stuck ? 1 : 0;
    }
    const int overs = options.overs == 0 ? 2 : options.overs;
    SimulationOptions simulation;
    simulation.overs = overs;
    simulation.innings = options.innings;
    simulation.skill = options.skill;
    simulation.commentary = options.commentary;
    simulation.seed = options.seedGiven ? options.seed : 1;
    if (!options.pinStroke.empty()) {
        std::string error;
        simulation.pinned = parsePinStroke(options.pinStroke, simulation.pinnedPlan, error);
    }
    if (!options.bowlAt.empty()) {
        BowlingBot::Plan plan;
        std::string error;
        simulation.bowlingPinned = parseBowlAt(options.bowlAt, plan, error);
        const BowlAtBounds bounds = bowlAtBounds();
        simulation.bowlAtX = plan.x;
        simulation.bowlAtZ = plan.z;
        simulation.bowlAtType = plan.type;
        simulation.bowlAtKmh = bounds.minimumKmph + plan.speed * (bounds.maximumKmph - bounds.minimumKmph);
    }
    const std::vector<InningsSummary> summaries = simulateInnings(simulation, stdout);
    // An innings cut off by the time limit had a delivery that never settled: a failure, said above.
    const bool stuck = std::any_of(summaries.begin(), summaries.end(),
                                   [](const InningsSummary& summary) { return summary.timedOut; });
    return stuck ? 1 : 0;
}

}  // namespace

namespace {

// The monkey's presses reach the menus' saves: unless told where, they go to a
// directory of their own, removed afterwards, never to the player's progress.
int runMonkeyCommand(const Options& options) {
    std::string scratch;
    if (options.dataDirectory.empty()) {
        char pattern[] = "/tmp/cricket-monkey-XXXXXX";
        if (const char* made = mkdtemp(pattern)) {
            scratch = made;
            platform::setDataDirectoryOverride(scratch);
        } else {
            std::fprintf(stderr, "cricket: no scratch directory for the monkey's saves\n");
            return 1;
        }
    }
    MonkeyOptions monkey;
    monkey.events = options.monkey;
    // After the scenes one by one, as many presses again walking the menus' own way.
    monkey.menuWalk = options.monkey;
    monkey.seed = options.seedGiven ? options.seed : 1;
    const MonkeyResult result = runMonkey(monkey, stdout);
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return result.ok ? 0 : 1;
}

}  // namespace

int run(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    Options options;
    std::string error;
    // In the browser the arguments are the page address's options, read first.
    std::vector<std::string> pageArguments;
    std::vector<const char*> arguments(argv, argv + argc);
    if (platform::web::isBrowser()) {
        PageOptions page = readPageOptions(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
        for (const std::string& notice : page.notices) {
            std::fprintf(stderr, "cricket: %s\n", notice.c_str());
            platform::web::noticeOnPage(notice);
        }
        if (!page.refusal.empty()) {
            platform::web::refuseOnPage(page.refusal);
            return 2;
        }
        pageArguments = std::move(page.arguments);
        arguments.resize(std::min<std::size_t>(arguments.size(), 1));
        for (const std::string& argument : pageArguments) {
            arguments.push_back(argument.c_str());
        }
    }
    if (!parseCommandLine(static_cast<int>(arguments.size()), arguments.data(), options, error)) {
        std::fprintf(stderr, "cricket: %s\n", error.c_str());
        platform::web::refuseOnPage("The page's options were refused: " + error + ".");
        return 2;
    }
    if (options.help) {
        std::printf("%s", usage().c_str());
        return 0;
    }
    platform::debugLog().setEcho(options.verbose);
    if (options.seedGiven) {
        platform::random().seed(options.seed);
    }
    dataDirectoryStore() = options.dataDirectory;
    if (!options.dataDirectory.empty()) {
        platform::setDataDirectoryOverride(options.dataDirectory);
    }
    if (options.records) {
        // Read only: the record is written by the game as each match ends.
        const game::Records records = game::Records::Load(game::MatchRecord::Path());
        std::fputs(records.Text().c_str(), stdout);
        if (!records.problem.empty()) {
            std::fprintf(stderr, "cricket: %s\n", records.problem.c_str());
            return 1;
        }
        return 0;
    }
    // A full file-size limit would end the game at its first save, unsaid: the save says it instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // One copy per data folder, where a copy writes in it: the game itself and the tournament
    // bot. The innings and quick-match bots write nothing there and run side by side in sweeps.
    const RunMode mode = runMode(options);
    platform::DataFolderLock folderLock;
    bool folderInUse = false;
    if (!platform::web::isBrowser() &&
        (mode == RunMode::Window || mode == RunMode::Headless || mode == RunMode::TournamentBot)) {
        const std::string directory = platform::dataDirectory();
        const auto outcome =
            directory.empty() ? platform::DataFolderLock::Outcome::Failed : folderLock.take(directory);
        if (outcome == platform::DataFolderLock::Outcome::InUse) {
            if (mode != RunMode::Window) {
                std::fprintf(stderr,
                             "cricket: %s; close it first, or give this one another folder with --data-dir\n",
                             folderLock.problem().c_str());
                return 2;
            }
            std::fprintf(stderr, "cricket: %s\n", folderLock.problem().c_str());
            folderInUse = true;
        } else if (outcome == platform::DataFolderLock::Outcome::Failed) {
            say(options, folderLock.problem());
        }
    }
    if (options.autoplay) {
        return runAutoplay(options);
    }
    if (options.monkey > 0) {
        return runMonkeyCommand(options);
    }
    if (platform::web::isBrowser()) {
        // The browser loads the saved progress asynchronously: before any scene reads it.
        platform::dataDirectory();
    }
    platform::Runtime runtime;
    scenes::registerAll(runtime);
    if (!runtime.hasScene(options.scene)) {
        const std::string scene = shownArgument(options.scene);
        std::fprintf(stderr, "cricket: no scene named %s; the scenes are: %s\n", scene.c_str(),
                     sceneList().c_str());
        platform::web::refuseOnPage("The game has no scene named " + scene +
                                    ". Its scenes are: " + sceneList() + ".");
        return 2;
    }
    if (options.headless && options.frames < 0) {
        // Nothing ends a headless game but the game itself: say so rather than sit silent.
        std::fprintf(stderr,
                     "cricket: running '%s' headless until it quits; add --frames N to stop after N "
                     "frames, or --autoplay to let the bot play\n",
                     options.scene.c_str());
    }
    if (folderInUse) {
        // In a window the player is told on the screen, and the only way on is out.
        registerFolderInUse(runtime, folderLock.problem());
        runWindowed(runtime, options, started);
        SDL_Quit();
        return 2;
    }
    installAds(runtime, options);
    runtime.loadScene(options.scene);
    const int code =
        options.headless ? runHeadless(runtime, options) : runWindowed(runtime, options, started);
    SDL_Quit();
    return code;
}

}  // namespace app
