/*
 * Runs the file storage on a real file system inside a temporary folder: joining names, saving,
 * reading up to a limit and moving files aside. Besides the returned result, the tests look at the
 * raw bytes and at the folder's listing, since a failed save must keep the old file and leave no
 * half-written one. Some tests change state of the whole process, such as the umask, the
 * environment or the file-size limit, and put it back; one does so in a forked child instead.
 */
#include "platform/storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
        // The log is shared by the tests, and an old message could otherwise satisfy logged().
        platform::debugLog().clear();
    }
    void TearDown() override {
        platform::setDataDirectoryOverride("");
        fs::remove_all(directory_);
    }

    std::string path(const std::string& name) const { return (directory_ / name).string(); }

    // Writes with a plain stream, so a test's starting state does not depend on the code being
    // tested.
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
        // Looks at the last line only, so the failure must be the latest thing logged. The empty
        // check comes first because back() on an empty list is undefined.
        return !lines.empty() && lines.back().find(path) != std::string::npos;
    }
    // Lists one level only and in no fixed order, so the tests compare it with at most one name.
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
    // A directory given with a closing slash must not lead to a doubled one.
    platform::setDataDirectoryOverride(directory_.string() + "/");
    EXPECT_EQ(platform::dataFilePath("player.dat"), path("player.dat"));

    for (const char* name : {"", ".", "..", "../player.dat", "saves/player.dat", "/player.dat", "a\\b"}) {
        EXPECT_FALSE(platform::dataFilePath(name).has_value()) << name;
    }
    // The length of 12 is given (10 letters and dot, the null, the x) because a view made from the
    // bare literal would stop at the null and look like a valid name.
    EXPECT_FALSE(platform::dataFilePath(std::string_view("player.dat\0x", 12)).has_value());
}

TEST_F(StorageTest, PlatformDirectoryIsUsedWhenNotOverridden) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer hold the old value after setenv.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("XDG_DATA_HOME", directory_.c_str(), 1);

    const std::string platformDirectory = platform::dataDirectory();

    // Put back before the checks, since a failing ASSERT leaves the test at once. A variable that
    // was not set is removed again and not left empty.
    if (previous != nullptr) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    // The slash in the prefix demands a folder of the game's own below the given one, and the next
    // check shows that asking for the path has created it.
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
    // A temporary file left over from either save would show up here.
    EXPECT_EQ(entries(), std::vector<std::string>{"player.dat"});
}

TEST_F(StorageTest, ReadsWholeFilesWithinTheLimitOnly) {
    writeFile(path("empty"), {});
    // The limit is inclusive: 100 bytes pass and 101 are refused.
    writeFile(path("limit"), Bytes(100, 7));
    writeFile(path("over"), Bytes(101, 7));
    fs::create_directory(path("folder"));
    // Opening a pipe that has no writer normally blocks, so a read that did not guard against it
    // would hang the test here.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);

    // An empty file is a successful read of no bytes, which differs from no value at all.
    EXPECT_EQ(platform::readWholeFile(path("empty"), 100), Bytes{});
    EXPECT_EQ(platform::readWholeFile(path("limit"), 100), Bytes(100, 7));
    for (const char* name : {"over", "folder", "pipe", "missing"}) {
        EXPECT_FALSE(platform::readWholeFile(path(name), 100).has_value()) << name;
    }
    EXPECT_TRUE(platform::fileExists(path("empty")));
    // The folder and the pipe are there on disk, but only a regular file counts as existing.
    for (const char* name : {"folder", "pipe", "missing"}) {
        EXPECT_FALSE(platform::fileExists(path(name))) << name;
    }
}

TEST_F(StorageTest, SaveOverADirectoryFailsAndLeavesItAlone) {
    fs::create_directory(path("player.dat"));
    // Makes the folder non-empty, so the test can also see that its contents were left alone.
    writeFile(path("player.dat/inside"), {1});

    EXPECT_FALSE(platform::saveFileAtomically(path("player.dat"), Bytes{1, 2, 3}));

    EXPECT_TRUE(fs::is_directory(path("player.dat")));
    EXPECT_EQ(fileBytes(path("player.dat/inside")), Bytes{1});
    EXPECT_EQ(entries(), std::vector<std::string>{"player.dat"});
    EXPECT_TRUE(logged(path("player.dat")));
}

TEST_F(StorageTest, SaveIntoAMissingDirectoryFails) {
    EXPECT_FALSE(platform::saveFileAtomically(path("gone/player.dat"), Bytes{1, 2, 3}));
    // The missing parent folder is not created along the way.
    EXPECT_FALSE(fs::exists(path("gone")));
    EXPECT_TRUE(logged(path("gone/player.dat")));
}

// Only a regular file (or a link's regular target) is the game's to replace: anything else in
// its place is refused in words and left exactly as it was.
TEST_F(StorageTest, SaveRefusesWhatIsNotARegularFile) {
    // `make` puts the obstacle at the path it is given, and `words` is how the refusal must name
    // it.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* words;
    };
    const Case cases[] = {
        {"a pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "a pipe named"},
        {"a folder", [](const std::string& at) { fs::create_directory(at); }, "a folder named"},
        {"a link to a device", [](const std::string& at) { fs::create_symlink("/dev/null", at); },
         "a device named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = path("player.dat");
        // The cases share one name, so the last obstacle has to go first. For a link this removes
        // the link and not the device behind it.
        fs::remove_all(target);
        c.make(target);
        // symlink_status does not follow links, so a link replaced by a regular file would show as
        // a change of type.
        const auto before = fs::symlink_status(target).type();
        const platform::SaveOutcome outcome = platform::storage().save(target, Bytes{1, 2, 3});
        EXPECT_FALSE(outcome.saved);
        EXPECT_NE(outcome.problem.find(c.words), std::string::npos) << outcome.problem;
        EXPECT_NE(outcome.problem.find("is in the way"), std::string::npos) << outcome.problem;
        EXPECT_EQ(fs::symlink_status(target).type(), before);
        // Run as root, a save that followed the link could replace the device itself.
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        EXPECT_EQ(entries(), std::vector<std::string>{"player.dat"});
    }
}

// Under a file-size limit the system would end the program at the write; the save ignores the
// signal, so the limit is a failed save with its own words.
TEST_F(StorageTest, AFileSizeLimitIsAFailedSaveNotAnEndOfTheGame) {
    // Carries the child's words to the parent: words[1] is the writing end and words[0] the
    // reading end.
    int words[2];
    ASSERT_EQ(::pipe(words), 0);
    // The limit is set in a child because a hard limit of 0 cannot be raised again without
    // privileges, and because the signal, if not ignored, would end the process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action ends the process. Setting it here rules out an inherited "ignore", so
        // surviving the write is the save's own doing.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        const platform::SaveOutcome outcome = platform::storage().save(path("player.dat"), Bytes(64, 7));
        const std::string said = outcome.saved ? "saved" : outcome.problem;
        // The limit covers files and not pipes, so the message still gets through. The child then
        // leaves by _exit, which skips the fixture's TearDown and the remaining tests.
        [[maybe_unused]] const auto written = ::write(words[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(words[1]);
    std::string said;
    char chunk[256];
    // read returns 0 only when every writing end is closed, which is why the parent closed its own
    // copy above; otherwise this loop would wait for ever.
    for (ssize_t count; (count = ::read(words[0], chunk, sizeof chunk)) > 0;) {
        said.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(words[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(said, "the file would be larger than the system's file-size limit allows");
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

// A file-size limit makes the write itself fail half-way, even for root, as a full disk would.
TEST_F(StorageTest, SaveThatCannotBeWrittenKeepsTheOldFile) {
    const std::string target = path("player.dat");
    const Bytes old{10, 20, 30};
    writeFile(target, old);

    rlimit previousLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    rlimit smallLimit = previousLimit;
    // Only the soft limit is lowered, so it can be raised again without privileges. Of the 4096
    // bytes at most 16 fit into a file before writing fails.
    smallLimit.rlim_cur = 16;
    // Ignored before the limit is set, so that the write returns an error and does not end the
    // test program.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &smallLimit), 0);

    const bool saved = platform::saveFileAtomically(target, Bytes(4096, 0xAB));

    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    // The handler comes back after the limit. The other way round, a write under the small limit
    // could end the program.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(fileBytes(target), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"player.dat"});
    EXPECT_TRUE(logged(target));
}

// A save through a link replaces the file the link leads to, beside it, and the link stays;
// the file's permissions stay as the user set them, and a new file gets the usual ones.
TEST_F(StorageTest, SaveWritesThroughLinksAndKeepsTheFilesPermissions) {
    // Fixes the mask for the whole process so the modes below can be foretold: a new file gets
    // 0666 less 022, which is 0644.
    const mode_t previousMask = ::umask(022);
    fs::create_directory(path("elsewhere"));
    // Given mode 0640 next, which differs from the 0644 of a new file, so a lost permission would
    // show.
    writeFile(path("elsewhere/real.dat"), {1, 1, 1});
    ::chmod(path("elsewhere/real.dat").c_str(), 0640);
    fs::create_symlink("elsewhere/real.dat", path("hop"));
    struct Case {
        const char* name;
        std::string link;    // made as a link to `target` when not empty
        std::string target;  // the file the save must land in
    };
    const Case cases[] = {
        {"relative link", "../elsewhere/real.dat", path("elsewhere/real.dat")},
        {"absolute link", path("elsewhere/real.dat"), path("elsewhere/real.dat")},
        {"link to a link", "../hop", path("elsewhere/real.dat")},
        {"link to no file yet", "../elsewhere/new.dat", path("elsewhere/new.dat")},
    };
    // The links sit in a folder of their own, so a relative target works only if it is resolved
    // from the link's folder and not from the working directory.
    fs::create_directory(path("saves"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string save = path("saves/player.dat");
        // Removes the link of the previous case and not the file it leads to.
        fs::remove(save);
        fs::create_symlink(c.link, save);
        // The second byte is the length of the link's text, for example 21 for the relative link
        // and 6 for "../hop", so the bytes left by the case before do not pass for this one's.
        const Bytes bytes{7, static_cast<uint8_t>(c.link.size())};
        const platform::SaveOutcome outcome = platform::storage().save(save, bytes);
        ASSERT_TRUE(outcome.saved) << outcome.problem;
        EXPECT_TRUE(fs::is_symlink(save));
        EXPECT_EQ(fs::read_symlink(save), fs::path(c.link));
        // In the link-to-a-link case the one in the middle must stay a link as well.
        EXPECT_TRUE(fs::is_symlink(path("hop")));
        EXPECT_EQ(fileBytes(c.target), bytes);
        struct stat status {};
        ASSERT_EQ(::stat(c.target.c_str(), &status), 0);
        // The mask strips the file type and leaves the permission bits. The existing real.dat
        // keeps 0640, while new.dat is made by the save and gets 0644.
        EXPECT_EQ(status.st_mode & 07777, c.target.ends_with("real.dat") ? 0640u : 0644u);
        // The folder reported is that of the file really written, not the one holding the link.
        EXPECT_EQ(outcome.folder, path("elsewhere"));
    }
    // Nothing half-written was left beside the target or the link.
    for (const char* folder : {"elsewhere", "saves"}) {
        for (const auto& entry : fs::directory_iterator(path(folder))) {
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
        }
    }
    // A plain new file, and links that go round in a circle.
    ASSERT_TRUE(platform::saveFileAtomically(path("plain.dat"), Bytes{1}));
    struct stat status {};
    ASSERT_EQ(::stat(path("plain.dat").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    // A umask that would take the owner's own reading away (the browser's C library starts with
    // 0777) still leaves a file the game can read back.
    ::umask(0777);
    ASSERT_TRUE(platform::saveFileAtomically(path("masked.dat"), Bytes{2}));
    ::umask(022);
    ASSERT_EQ(::stat(path("masked.dat").c_str(), &status), 0);
    // 0666 less 0777 would leave no permissions at all; the owner's reading and writing are
    // granted all the same.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    fs::create_symlink("loop-b", path("loop-a"));
    fs::create_symlink("loop-a", path("loop-b"));
    const platform::SaveOutcome loop = platform::storage().save(path("loop-a"), Bytes{1});
    EXPECT_FALSE(loop.saved);
    // The outcome carries the system's error number, here the one for too many links.
    EXPECT_EQ(loop.error, ELOOP);
    EXPECT_TRUE(fs::is_symlink(path("loop-a")));
    ::umask(previousMask);
}

TEST_F(StorageTest, MovingAsideNeverTakesAnEarlierFilesName) {
    const std::string file = path("player.dat");
    std::vector<std::string> names;
    // Counted in uint8_t so that the round itself can be the file's single byte, which later tells
    // the three files apart.
    for (uint8_t round = 1; round <= 3; ++round) {
        writeFile(file, Bytes{round});
        const platform::MoveOutcome moved = platform::storage().moveAside(file, "unreadable");
        ASSERT_TRUE(moved.moved) << moved.problem;
        names.push_back(moved.name);
        EXPECT_FALSE(fs::exists(file));
    }
    ASSERT_EQ(names.size(), 3u);
    // The first name has no number and the next ones end in -2 and -3. This needs the part before
    // the suffix to be the same in all three rounds.
    EXPECT_EQ(names[1], names[0] + "-2");
    EXPECT_EQ(names[2], names[0] + "-3");
    EXPECT_TRUE(names[0].starts_with("player.dat.unreadable-20"));
    for (uint8_t round = 1; round <= 3; ++round) {
        // Round 1 is stored under names[0] and so on; each file still holding its own byte shows
        // that no move overwrote an earlier one.
        EXPECT_EQ(fileBytes(path(names[round - 1])), Bytes{round});
    }
    EXPECT_FALSE(platform::storage().moveAside(path("missing"), "unreadable").moved);
}

// What a read found, told apart: nothing, a folder in the way, a file that cannot be read.
TEST_F(StorageTest, AReadTellsMissingFromInTheWayFromUnreadable) {
    using Status = platform::FileRead::Status;
    writeFile(path("big"), Bytes(200, 1));
    fs::create_directory(path("folder"));
    // The link exists but its target does not, and a read reports that as missing.
    fs::create_symlink("nowhere", path("dangling"));
    writeFile(path("fine"), Bytes{4, 5});
    const std::pair<const char*, Status> cases[] = {
        {"missing", Status::Missing}, {"dangling", Status::Missing}, {"folder", Status::InTheWay},
        {"big", Status::Unreadable},  {"fine", Status::Read},
    };
    for (const auto& [name, status] : cases) {
        const platform::FileRead read = platform::storage().read(path(name), 100);
        EXPECT_EQ(read.status, status) << name;
        // A missing file is no problem to tell the player about, so its text stays empty, as it
        // does after a good read.
        EXPECT_EQ(read.problem.empty(), status == Status::Read || status == Status::Missing) << name;
    }
    EXPECT_EQ(platform::storage().read(path("folder"), 100).problem, "a folder named folder is in the way");
}

}  // namespace
