#include "app/application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "scenes/registry.h"

namespace app {

namespace {

struct Options {
    bool headless = false;
    bool verbose = false;
    std::string scene = "mainmenu";
    std::uint32_t seed = 0;
    bool seedGiven = false;
    long frames = -1;
};

void printUsage() {
    std::printf(
        "usage: cricket [--headless] [--scene NAME] [--seed N] [--frames N] [--verbose]\n"
        "  --headless      run the game loop with no window and no sound\n"
        "  --scene NAME    open on the named scene\n"
        "  --seed N        seed the random generator\n"
        "  --frames N      stop after N frames\n");
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--scene") {
            const char* name = value();
            if (!name) {
                return false;
            }
            options.scene = name;
        } else if (argument == "--seed") {
            const char* text = value();
            if (!text) {
                return false;
            }
            options.seed = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
            options.seedGiven = true;
        } else if (argument == "--frames") {
            const char* text = value();
            if (!text) {
                return false;
            }
            options.frames = std::strtol(text, nullptr, 10);
        } else if (argument == "--help" || argument == "-h") {
            printUsage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "cricket: unknown option '%s'\n", argument.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int run(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        printUsage();
        return 2;
    }
    platform::debugLog().setEcho(options.verbose);
    if (options.seedGiven) {
        platform::random().seed(options.seed);
    }
    platform::Runtime runtime;
    scenes::registerAll(runtime);
    if (!runtime.hasScene(options.scene)) {
        std::fprintf(stderr, "cricket: no scene named '%s'\n", options.scene.c_str());
        return 2;
    }
    runtime.loadScene(options.scene);
    const float frameSeconds = 1.0f / 60.0f;
    for (long frame = 0; !runtime.quitRequested() && (options.frames < 0 || frame < options.frames); ++frame) {
        runtime.frame(frameSeconds);
    }
    return 0;
}

}  // namespace app
