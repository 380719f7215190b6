// Frame times and start-up of the program itself, each run a fresh process on
// SDL's offscreen driver with Mesa's software renderer on two threads
// (LP_NUM_THREADS=2), as a phone's browser or a small machine would draw:
//  - uncapped frame time at 1280x720, 1920x1080 and 2400x1080 for the scenes
//    "batting", "balling" and "mainmenu" at render scale 1 (the time between two
//    screenshot runs of different lengths, over the extra frames, so start-up
//    and the picture's writing cancel out);
//  - the same scenes in real time under the render-scale controller: the scale
//    it settles at and the frame's cost there (the program's own counter);
//  - process start to first frame with an empty shader cache and a warm one.
// With CRICKET_BENCH_BEFORE naming another build of the program (an earlier
// commit's), its figures are printed beside this build's, from the same run.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Outcome {
    bool ok = false;
    double seconds = 0;
    std::string errors;  // what the program wrote to stderr
};

std::string freshFolder(const char* stem) {
    std::string pattern = std::string("/tmp/") + stem + "-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    return made ? made : "/tmp";
}

Outcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& shaderCache) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        dup2(sink, STDOUT_FILENO);
        close(pipeEnds[0]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LP_NUM_THREADS", "2", 1);
        setenv("MESA_SHADER_CACHE_DIR", shaderCache.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        outcome.errors.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    outcome.ok = child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

struct Spread {
    double min = 0, median = 0;
    bool ok = false;
};

Spread spread(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], true};
}

std::string shown(const Spread& s, const char* format = "%6.1f/%-6.1f") {
    if (!s.ok) {
        return "     --      ";
    }
    char text[64];
    std::snprintf(text, sizeof text, format, s.min, s.median);
    return text;
}

// Milliseconds a frame, uncapped, at render scale 1.
Spread uncappedFrame(const std::string& program, bool knowsRenderScale, const std::string& scene,
                     const std::string& size, const std::string& cache, int repeats) {
    constexpr int kShort = 30, kLong = 210;
    const std::string picture = "/tmp/cricket-frame-bench-" + std::to_string(getpid()) + ".png";
    std::vector<double> perFrame;
    for (int i = 0; i < repeats; ++i) {
        double seconds[2] = {0, 0};
        bool ok = true;
        for (int which = 0; which < 2 && ok; ++which) {
            std::vector<std::string> arguments = {
                "--scene",      scene,   "--window", size,
                "--screenshot", picture, "--frames", std::to_string(which == 0 ? kShort : kLong)};
            if (knowsRenderScale) {
                arguments.insert(arguments.end(), {"--render-scale", "1"});
            }
            const Outcome outcome = runProgram(program, arguments, cache);
            ok = outcome.ok;
            seconds[which] = outcome.seconds;
        }
        if (ok) {
            perFrame.push_back(1000.0 * (seconds[1] - seconds[0]) / (kLong - kShort));
        }
    }
    std::remove(picture.c_str());
    return spread(perFrame);
}

struct Controlled {
    bool ok = false;
    double scale = 0, framesPerSecond = 0, workMilliseconds = 0;
};

// In real time (60 frames a second at most), the controller choosing the scale:
// the figures of the program's counter over its last seconds.
Controlled underController(const std::string& program, const std::string& scene, const std::string& size,
                           const std::string& cache, int seconds) {
    const Outcome outcome = runProgram(
        program, {"--scene", scene, "--window", size, "--frames", std::to_string(seconds * 60), "--verbose"},
        cache);
    const std::regex line(R"(cricket: ([0-9.]+) fps .* work ([0-9.]+) ms  scale ([0-9.]+))");
    std::vector<Controlled> reports;
    for (std::sregex_iterator it(outcome.errors.begin(), outcome.errors.end(), line), end; it != end; ++it) {
        reports.push_back(Controlled{true, std::stod((*it)[3]), std::stod((*it)[1]), std::stod((*it)[2])});
    }
    if (!outcome.ok || reports.size() < 4) {
        return {};
    }
    // The last three seconds, once it has settled.
    Controlled last{true, reports.back().scale, 0, 0};
    std::vector<double> fps, work;
    for (std::size_t i = reports.size() - 3; i < reports.size(); ++i) {
        fps.push_back(reports[i].framesPerSecond);
        work.push_back(reports[i].workMilliseconds);
    }
    last.framesPerSecond = spread(fps).median;
    last.workMilliseconds = spread(work).median;
    return last;
}

Spread firstFrame(const std::string& program, const std::string& scene, bool cold, int repeats) {
    const std::regex line(R"(first frame drawn ([0-9.]+) ms after start)");
    std::vector<double> values;
    std::string warmCache;
    if (!cold) {
        warmCache = freshFolder("cricket-bench-warm");
        runProgram(program, {"--scene", scene, "--frames", "1"}, warmCache);
    }
    for (int i = 0; i < repeats; ++i) {
        const std::string cache = cold ? freshFolder("cricket-bench-cold") : warmCache;
        const Outcome outcome = runProgram(program, {"--scene", scene, "--frames", "1", "--verbose"}, cache);
        std::smatch found;
        if (outcome.ok && std::regex_search(outcome.errors, found, line)) {
            values.push_back(std::stod(found[1]));
        }
        if (cold) {
            std::filesystem::remove_all(cache);
        }
    }
    if (!warmCache.empty()) {
        std::filesystem::remove_all(warmCache);
    }
    return spread(values);
}

}  // namespace

int main() {
    const std::string after = CRICKET_PROGRAM;
    const char* beforeName = std::getenv("CRICKET_BENCH_BEFORE");
    const std::optional<std::string> before =
        beforeName && *beforeName ? std::optional<std::string>(beforeName) : std::nullopt;
    const int repeats =
        std::getenv("CRICKET_BENCH_REPEATS") ? std::atoi(std::getenv("CRICKET_BENCH_REPEATS")) : 3;
    const std::string cache = freshFolder("cricket-bench-cache");
    const char* scenes[] = {"batting", "balling", "mainmenu"};
    const char* sizes[] = {"1280x720", "1920x1080", "2400x1080"};

    std::printf("frame time, ms (min/median of %d), two software-GL threads\n", repeats);
    std::printf("%-9s %-10s %-14s %-14s | under the controller: scale  fps  work ms\n", "scene", "size",
                before ? "before, 1.0" : "", "after, 1.0");
    for (const char* scene : scenes) {
        for (const char* size : sizes) {
            const Spread old = before ? uncappedFrame(*before, false, scene, size, cache, repeats) : Spread{};
            const Spread now = uncappedFrame(after, true, scene, size, cache, repeats);
            const Controlled controlled = underController(after, scene, size, cache, 12);
            std::printf("%-9s %-10s %-14s %-14s |  %4.2f  %4.0f  %5.1f%s\n", scene, size,
                        before ? shown(old).c_str() : "", shown(now).c_str(), controlled.scale,
                        controlled.framesPerSecond, controlled.workMilliseconds,
                        controlled.ok ? "" : "  (failed)");
            std::fflush(stdout);
        }
    }
    std::printf("\nprocess start to first frame, ms (min/median of %d fresh processes)\n", repeats + 2);
    std::printf("%-9s %-6s %-14s %-14s\n", "scene", "cache", before ? "before" : "", "after");
    for (const char* scene : {"mainmenu", "batting"}) {
        for (const bool cold : {true, false}) {
            const Spread old = before ? firstFrame(*before, scene, cold, repeats + 2) : Spread{};
            const Spread now = firstFrame(after, scene, cold, repeats + 2);
            std::printf("%-9s %-6s %-14s %-14s\n", scene, cold ? "empty" : "warm",
                        before ? shown(old).c_str() : "", shown(now).c_str());
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(cache);
    return 0;
}
