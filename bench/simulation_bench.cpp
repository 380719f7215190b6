// Whole innings played headless by the bot: wall time for a 10-over innings and
// its ratio to the innings' game time, the cost of one frame of logic and
// physics during live play (mean and 99th percentile), and peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/autoplay.h"
#include "match/match_state.h"

namespace {

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

void BM_TenOverInnings(benchmark::State& state) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::vector<double> frameMicroseconds;
    for (auto _ : state) {
        app::SimulationOptions options;
        options.overs = 10;
        options.seed = 21;
        options.printBalls = false;
        auto last = std::chrono::steady_clock::now();
        frameMicroseconds.clear();
        // The time between two calls is one frame of the runtime plus the bot's look.
        options.afterFrame = [&](platform::Runtime&) {
            const auto now = std::chrono::steady_clock::now();
            frameMicroseconds.push_back(std::chrono::duration<double, std::micro>(now - last).count());
            last = now;
        };
        const auto started = std::chrono::steady_clock::now();
        const auto summaries = app::simulateInnings(options, stdout);
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        gameSeconds = summaries.empty() ? 0 : summaries[0].gameSeconds;
        game::resetMatchState();
    }
    std::sort(frameMicroseconds.begin(), frameMicroseconds.end());
    double mean = 0;
    for (double value : frameMicroseconds) {
        mean += value;
    }
    mean /= std::max<std::size_t>(1, frameMicroseconds.size());
    const double p99 =
        frameMicroseconds.empty()
            ? 0
            : frameMicroseconds[std::min(frameMicroseconds.size() - 1, frameMicroseconds.size() * 99 / 100)];
    state.counters["game_s"] = gameSeconds;
    state.counters["wall_s"] = wallSeconds;
    state.counters["speedup"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["frame_mean_us"] = mean;
    state.counters["frame_p99_us"] = p99;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_TenOverInnings)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
