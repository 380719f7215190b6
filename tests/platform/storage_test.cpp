#include "platform/storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "storage-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        platform::debugLog().clear();
    }
    void TearDown() override {
        platform::setDataDirectoryOverride("");
        fs::remove_all(directory_);
    }

    std::string path(const std::string& name) const { return (directory_ / name).string(); }

    static void writeFile(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // The failure was told in the debug log, naming the file.
    static bool logged(const std::string& path) {
        const auto& lines = platform::debugLog().lines();
        return !lines.empty() && lines.back().find(path) != std::string::npos;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path directory_;
};

TEST_F(StorageTest, JoinsOnlyPlainNamesWithTheDataDirectory) {
    platform::setDataDirectoryOverride(directory_.string());
    EXPECT_EQ(platform::dataFilePath("player.dat"), path("player.dat"));
    platform::setDataDirectoryOverride(directory_.string() + "/");
    EXPECT_EQ(platform::dataFilePath("player.dat"), path("player.dat"));

    for (const char* name : {"", ".", "..", "../player.dat", "saves/player.dat", "/player.dat", "a\\b"}) {
        EXPECT_FALSE(platform::dataFilePath(name).has_value()) << name;
    }
    EXPECT_FALSE(platform::dataFilePath(std::string_view("player.dat\0x", 12)).has_value());
}

TEST_F(StorageTest, PlatformDirectoryIsUsedWhenNotOverridden) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("XDG_DATA_HOME", directory_.c_str(), 1);

    const std::string platformDirectory = platform::dataDirectory();

    if (previous != nullptr) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    ASSERT_EQ(platformDirectory.rfind(directory_.string() + "/", 0), 0u) << platformDirectory;
    EXPECT_TRUE(fs::is_directory(platformDirectory));
}

TEST_F(StorageTest, SaveCreatesThenReplacesTheFileAndLeavesNothingElse) {
    const std::string target = path("player.dat");
    EXPECT_FALSE(platform::fileExists(target));

    ASSERT_TRUE(platform::saveFileAtomically(target, Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(platform::fileExists(target));
    EXPECT_EQ(platform::readWholeFile(target), (Bytes{1, 2, 3, 4, 5, 6}));

    // Shorter contents must not leave the old tail behind.
    ASSERT_TRUE(platform::saveFileAtomically(target, Bytes{9, 8}));
    EXPECT_EQ(fileBytes(target), (Bytes{9, 8}));
    EXPECT_EQ(entries(), std::vector<std::string>{"player.dat"});
}

TEST_F(StorageTest, ReadsWholeFilesWithinTheLimitOnly) {
    writeFile(path("empty"), {});
    writeFile(path("limit"), Bytes(100, 7));
    writeFile(path("over"), Bytes(101, 7));
    fs::create_directory(path("folder"));
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);

    EXPECT_EQ(platform::readWholeFile(path("empty"), 100), Bytes{});
    EXPECT_EQ(platform::readWholeFile(path("limit"), 100), Bytes(100, 7));
    for (const char* name : {"over", "folder", "pipe", "missing"}) {
        EXPECT_FALSE(platform::readWholeFile(path(name), 100).has_value()) << name;
    }
    EXPECT_TRUE(platform::fileExists(path("empty")));
    for (const char* name : {"folder", "pipe", "missing"}) {
        EXPECT_FALSE(platform::fileExists(path(name))) << name;
    }
}

TEST_F(StorageTest, SaveOverADirectoryFailsAndLeavesItAlone) {
    fs::create_directory(path("player.dat"));
    writeFile(path("player.dat/inside"), {1});

    EXPECT_FALSE(platform::saveFileAtomically(path("player.dat"), Bytes{1, 2, 3}));

    EXPECT_TRUE(fs::is_directory(path("player.dat")));
    EXPECT_EQ(fileBytes(path("player.dat/inside")), Bytes{1});
    EXPECT_EQ(entries(), std::vector<std::string>{"player.dat"});
    EXPECT_TRUE(logged(path("player.dat")));
}

TEST_F(StorageTest, SaveIntoAMissingDirectoryFails) {
    EXPECT_FALSE(platform::saveFileAtomically(path("gone/player.dat"), Bytes{1, 2, 3}));
    EXPECT_FALSE(fs::exists(path("gone")));
    EXPECT_TRUE(logged(path("gone/player.dat")));
}

// A file-size limit makes the write itself fail half-way, even for root, as a full disk would.
TEST_F(StorageTest, SaveThatCannotBeWrittenKeepsTheOldFile) {
    const std::string target = path("player.dat");
    const Bytes old{10, 20, 30};
    writeFile(target, old);

    rlimit previousLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    rlimit smallLimit = previousLimit;
    smallLimit.rlim_cur = 16;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &smallLimit), 0);

    const bool saved = platform::saveFileAtomically(target, Bytes(4096, 0xAB));

    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(fileBytes(target), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"player.dat"});
    EXPECT_TRUE(logged(target));
}

}  // namespace
