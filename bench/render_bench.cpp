// Drawing cost of a full match picture (the stadium, two teams of figures, the
// HUD) at 1280x720 on whatever GL SDL gives (Mesa llvmpipe on the offscreen
// driver here), and the program's time from start to its first drawn frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "match/match_state.h"
#include "platform/camera.h"
#include "platform/harness.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "render/renderer.h"
#include "render/window.h"
#include "scenes/figure.h"
#include "scenes/registry.h"
#include "scenes/stadium.h"

namespace {

using platform::Rect;
using platform::Vec3;

void buildMatchPicture(platform::Runtime& runtime) {
    scenes::buildStadium(runtime);
    scenes::addDecorativeWickets(runtime);
    scenes::addCamera(runtime, "Camera", Vec3(0, 6, -14), Vec3(0, 0.8f, 16), 38);
    // The fielding side: bowler, keeper and nine in the field; the batting pair; two umpires.
    const Vec3 places[] = {{-25, 0, 30}, {22, 0, 34},   {-40, 0, 5},  {38, 0, 2}, {-12, 0, 50},
                           {15, 0, 55},  {-30, 0, -20}, {30, 0, -25}, {6, 0, 26}};
    int index = 0;
    for (const Vec3& place : places) {
        auto& fielder = scenes::makeFigure(
            runtime, {"Fielder" + std::to_string(index++), scenes::FigureRole::Fielder, 2, ""});
        fielder.transform().setPosition(place);
        fielder.transform().lookAt(Vec3(0, 0, 17.5f));
    }
    scenes::makeFigure(runtime, {"Bowler", scenes::FigureRole::Bowler, 2, "Bowler"})
        .transform()
        .setPosition(Vec3(0.5f, 0, -6));
    auto& keeper = scenes::makeFigure(runtime, {"Keeper", scenes::FigureRole::Keeper, 2, ""});
    keeper.transform().setPosition(Vec3(0, 0, 21));
    keeper.transform().setEulerAngles(Vec3(0, 180, 0));
    auto& striker = scenes::makeFigure(runtime, {"Striker", scenes::FigureRole::Striker, 0, "Batsman"});
    striker.transform().setPosition(Vec3(0.4f, 0, 18.2f));
    striker.transform().setEulerAngles(Vec3(0, 180, 0));
    scenes::makeFigure(runtime, {"NonStriker", scenes::FigureRole::NonStriker, 0, ""})
        .transform()
        .setPosition(Vec3(-1.2f, 0, -0.5f));
    scenes::makeFigure(runtime, {"Umpire", scenes::FigureRole::Umpire, 0, ""})
        .transform()
        .setPosition(Vec3(0.9f, 0, -3));
    scenes::makeFigure(runtime, {"SquareLegUmpire", scenes::FigureRole::Umpire, 0, ""})
        .transform()
        .setPosition(Vec3(-22, 0, 17.5f));
    auto& ball = runtime.createObject("ball");
    ball.setTag("Ball");
    ball.transform().setPosition(Vec3(0.2f, 1.1f, 9));
    scenes::dressBall(ball);

    // The HUD of an innings: score, overs, controls.
    const auto label = [&](const char* name, Rect rect, const char* text, float size) {
        runtime.createObject(name).addComponent<platform::Label>(rect, text, size);
    };
    runtime.createObject("ScorePanel").addComponent<platform::Image>(Rect{20, 620, 330, 84}, "panel");
    label("Score", Rect{30, 655, 310, 44}, "RED 87/3", 40);
    label("Overs", Rect{30, 622, 310, 32}, "Overs 7.4 of 10", 26);
    runtime.createObject("Run").addComponent<platform::Button>(Rect{1040, 40, 210, 100}, "RUN");
    runtime.createObject("Pause").addComponent<platform::Button>(Rect{1190, 640, 70, 70}, "").picture =
        "pause";
    runtime.createObject("Banner").addComponent<platform::Image>(Rect{490, 520, 300, 110}, "banner-four");
    runtime.createObject("Speed").addComponent<platform::Slider>(Rect{40, 40, 400, 50});
    runtime.createObject("Type").addComponent<platform::Image>(Rect{460, 30, 80, 80}, "ball-spin-left");
}

struct DrawingSetup {
    render::GameWindow window;
    render::Renderer renderer;
    bool ready = false;
    std::string error;
    DrawingSetup() {
        render::WindowOptions options;
        options.resizable = false;
        options.vsync = false;
        if (window.open(options, error) && renderer.initialise(error)) {
            const platform::Vec2 size = window.drawableSize();
            renderer.setDrawableSize(static_cast<int>(size.x), static_cast<int>(size.y));
            ready = true;
        }
    }
};

void BM_DrawMatchFrame(benchmark::State& state) {
    DrawingSetup setup;
    if (!setup.ready) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    platform::Harness harness(1);
    harness.runtime().registerScene("match", buildMatchPicture);
    harness.load("match");
    harness.runtime().setFrameDrawer(&setup.renderer);
    harness.step(5);  // meshes uploaded, shaders warm
    // The program's own path: the frame, then the swap that waits for the frame before it.
    for (auto _ : state) {
        harness.step();
        setup.window.swap();
    }
    glFinish();
    state.counters["draw_calls"] = setup.renderer.lastFrame().drawCalls;
    state.counters["culled"] = setup.renderer.lastFrame().culled;
    state.counters["triangles"] = static_cast<double>(setup.renderer.lastFrame().triangles);
    state.counters["widgets"] = setup.renderer.lastFrame().widgets;
    harness.runtime().setFrameDrawer(nullptr);
}
BENCHMARK(BM_DrawMatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The scene "batting" itself, as a player sees it while the bowler runs in.
void BM_DrawBattingScene(benchmark::State& state) {
    DrawingSetup setup;
    if (!setup.ready) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    platform::Harness harness(1);
    scenes::registerAll(harness.runtime());
    game::resetMatchState();
    harness.load("batting");
    harness.runtime().setFrameDrawer(&setup.renderer);
    harness.step(5);
    for (auto _ : state) {
        harness.step();
        setup.window.swap();
    }
    glFinish();
    state.counters["draw_calls"] = setup.renderer.lastFrame().drawCalls;
    state.counters["triangles"] = static_cast<double>(setup.renderer.lastFrame().triangles);
    harness.runtime().setFrameDrawer(nullptr);
    game::resetMatchState();
}
BENCHMARK(BM_DrawBattingScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Building and updating the same scene with no drawing: what the frame costs
// the simulation alone, to tell the renderer's share.
void BM_MatchFrameHeadless(benchmark::State& state) {
    platform::Harness harness(1);
    harness.runtime().registerScene("match", buildMatchPicture);
    harness.load("match");
    for (auto _ : state) {
        harness.step();
    }
}
BENCHMARK(BM_MatchFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program's time from start to its first drawn frame, opening on `scene`.
void startToFirstFrame(benchmark::State& state, const char* scene) {
    double total = 0;
    for (auto _ : state) {
        game::resetMatchState();
        std::vector<std::string> arguments = {"cricket", "--scene", scene, "--frames", "1"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        if (app::run(static_cast<int>(argv.size()), argv.data()) != 0) {
            state.SkipWithError("the program did not run");
            return;
        }
        total += app::lastRunTimings().startToFirstFrameMilliseconds;
    }
    state.counters["first_frame_ms"] = total / static_cast<double>(state.iterations());
    game::resetMatchState();
}
BENCHMARK_CAPTURE(startToFirstFrame, showcase, "showcase")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(startToFirstFrame, batting, "batting")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Peak memory of a whole screenshot run of the scene "batting", as its own
// process, at `frames` frames: it must not grow with the length of the run.
void screenshotRunMemory(benchmark::State& state) {
    const std::string frames = std::to_string(state.range(0));
    const std::string picture = "/tmp/cricket-bench-" + std::to_string(getpid()) + ".png";
    long peakKilobytes = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            execl(CRICKET_PROGRAM, CRICKET_PROGRAM, "--scene", "batting", "--screenshot", picture.c_str(),
                  "--frames", frames.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the screenshot run failed");
            return;
        }
        peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
    }
    std::remove(picture.c_str());
    state.counters["peak_rss_mb"] = static_cast<double>(peakKilobytes) / 1024.0;
}
BENCHMARK(screenshotRunMemory)
    ->Arg(1)
    ->Arg(1200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // No display needed: SDL's offscreen driver gives a GL context on Mesa.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
