#pragma once

namespace app {

// Parses the command line, runs the game and returns the exit code.
int run(int argc, char** argv);

}  // namespace app
