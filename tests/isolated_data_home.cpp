// Every test program keeps the platform's per-user data folder to itself: tests run side by
// side, and one copy of the game per data folder is all the game allows. Nothing a test
// does reaches the real user's saves either.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct IsolatedDataHome {
    std::string folder;
    IsolatedDataHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cricket-tests-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            folder = pattern;
            ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        }
    }
    ~IsolatedDataHome() {
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
};

const IsolatedDataHome isolatedDataHome;

}  // namespace
