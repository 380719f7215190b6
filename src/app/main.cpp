// The program: the game in a window, or headless for tests and simulation.
#include "app/application.h"

int main(int argc, char** argv) {
    return app::run(argc, argv);
}
