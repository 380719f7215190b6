#include "platform/storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <sys/file.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/log.h"
#include "platform/web.h"

namespace platform {
namespace {

// SDL builds the per-user path from these two names, so changing either sends the game to another
// folder, away from the files it saved before.
constexpr const char* kOrganisation = "LimitedOvers";
constexpr const char* kApplication = "Cricket";

std::string& directoryOverride() {
    static std::string directory;
    return directory;
}

Storage*& storageReplacement() {
    static Storage* replacement = nullptr;
    return replacement;
}

void logFailure(const std::string& what, const std::string& path, int error) {
    debugLog().write(what + " " + path + ": " + std::strerror(error));
}

// Closes on every path out, so an early return never leaks a descriptor.
class FileDescriptor {
  public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    // A copy would hold the same number, and both destructors would close it.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }
    // A close that fails can mean the data never reached the disk, so the caller hears of it.
    bool close() {
        // The number is forgotten before the close, even one that fails, so the destructor cannot
        // close it again after the system has given it to another file. Call this only while
        // valid() is true.
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

  private:
    int descriptor_;
};

// In the browser the data folder lives in memory and reaches the page's storage only when
// synced: an fsync there syncs the whole folder and suspends the program until it is written,
// which cannot be done from inside a frame's behaviours (only the loop itself may wait).
// The save is sent on by persistStorage() after the rename instead, whole, in one transaction.
int flushToDisk([[maybe_unused]] int descriptor) {
#ifdef __EMSCRIPTEN__
    return 0;
#else
    return ::fsync(descriptor);
#endif
}

// A write may take only part of the bytes, so each pass goes on from where the last one stopped,
// and one interrupted by a signal is tried again. On failure errno is left for writeBytes() to
// return.
bool writeAll(int descriptor, std::span<const uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

void setDataDirectoryOverride(std::string directory) {
    directoryOverride() = std::move(directory);
}

// An override returns at once, without asking SDL or mounting browser storage. Otherwise SDL's
// string is copied before it is freed, and the mount comes before the path is handed out, so that
// files kept from an earlier visit are there to be read.
std::string dataDirectory() {
    if (!directoryOverride().empty()) {
        return directoryOverride();
    }
    char* path = SDL_GetPrefPath(kOrganisation, kApplication);
    if (path == nullptr) {
        debugLog().write(std::string("no data directory: ") + SDL_GetError());
        return {};
    }
    std::string directory(path);
    SDL_free(path);
    web::openPersistentStorage(directory);
    return directory;
}

std::optional<std::string> dataFilePath(std::string_view name) {
    // The length of 3 makes the zero byte part of the searched set. A name holding one would be
    // cut short at that point when the path is passed on as a C string.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return std::nullopt;
    }
    std::string path = dataDirectory();
    if (path.empty()) {
        return std::nullopt;
    }
    // Both "/data" and "/data/" give "/data/settings.cfg" for the name "settings.cfg".
    if (path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

bool fileExists(const std::string& path) {
    struct stat status {};
    // stat() follows links, so a link to a regular file counts as existing and a link to nothing
    // does not.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string describeFileError(int error, const std::string& name) {
    switch (error) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "the disk is full";
        case EACCES:
        case EPERM:
            return "the game is not allowed to write there";
        case EROFS:
            return "the disk is read-only";
        case EISDIR:
            return "a folder named " + name + " is in the way";
        case ENOENT:
        case ENOTDIR:
            return "the folder does not exist";
        case ELOOP:
            return "the file is a link that leads round in a circle";
        case EIO:
            return "the disk reported an error";
        case EFBIG:
            return "the file would be larger than the system's file-size limit allows";
        default: {
            std::string words = std::strerror(error);
            if (!words.empty()) {
                words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
            }
            return words;
        }
    }
}

FileRead Storage::read(const std::string& path, std::size_t maximumBytes) {
    FileRead result;
    const auto unreadable = [&](std::string problem) {
        result.status = FileRead::Status::Unreadable;
        result.problem = std::move(problem);
        return result;
    };
    const std::string name = path.substr(path.rfind('/') + 1);
    // Non-blocking so that a pipe put in the file's place cannot hang the game.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return result;
        }
        logFailure("cannot open", path, error);
        if (error == EISDIR) {
            result.status = FileRead::Status::InTheWay;
            result.problem = describeFileError(error, name);
            return result;
        }
        return unreadable("it could not be opened: " +
                          (error == EACCES || error == EPERM
                               ? std::string("the game is not allowed to read it")
                               : describeFileError(error, name)));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        logFailure("cannot stat", path, errno);
        return unreadable(describeFileError(errno, name));
    }
    if (!S_ISREG(status.st_mode)) {
        debugLog().write("not a regular file: " + path);
        result.status = FileRead::Status::InTheWay;
        result.problem = somethingInTheWay(status.st_mode, name);
        return result;
    }
    const std::string tooLarge = "it is far larger than the game's files can be";
    if (static_cast<uint64_t>(status.st_size) > maximumBytes) {
        debugLog().write("file too large: " + path);
        return unreadable(tooLarge);
    }

    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    // Read to the end rather than trusting the size, but never past the limit.
    uint8_t chunk[16384];
    for (;;) {
        const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            logFailure("cannot read", path, errno);
            return unreadable(describeFileError(errno, name));
        }
        if (count == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > maximumBytes) {
            debugLog().write("file too large: " + path);
            return unreadable(tooLarge);
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    result.status = FileRead::Status::Read;
    result.bytes = std::move(bytes);
    return result;
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, std::size_t maximumBytes) {
    FileRead read = storage().read(path, maximumBytes);
    if (read.status != FileRead::Status::Read) {
        return std::nullopt;
    }
    // A member is not moved out by a plain return, so without std::move the whole file would be
    // copied.
    return std::move(read.bytes);
}

namespace {

// A save's temporary file: "." + the target's name + "." + six characters mkostemp chose.
bool isTemporaryOf(const std::string& entry, const std::string& base) {
    // For "settings.cfg" the prefix is ".settings.cfg.", 14 characters, so only names of exactly
    // 20 characters go on to the check of the last six.
    const std::string prefix = "." + base + ".";
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const unsigned char character = static_cast<unsigned char>(entry[i]);
        if (!std::isalnum(character)) {
            return false;
        }
    }
    return true;
}

struct PathParts {
    std::string directory;
    std::string base;
};

// "save.dat" gives "." and "save.dat", "/save.dat" gives "/" and "save.dat", and "a/b/" gives
// "a/b" and an empty base, which callers take as no file name.
PathParts splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

int removeStaleTemporaries(const std::string& path) {
    const PathParts parts = splitPath(path);
    if (parts.base.empty()) {
        return 0;
    }
    DIR* folder = ::opendir(parts.directory.c_str());
    if (!folder) {
        return 0;
    }
    const int folderDescriptor = ::dirfd(folder);
    // Names are gathered first and removed after the scan, because POSIX leaves open what
    // readdir() returns for entries that change during it. The folder stays open until the end,
    // since closedir() also closes the descriptor that unlinkat() uses.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat status {};
        // Never follows a link: only our own regular files go.
        if (isTemporaryOf(name, parts.base) &&
            ::fstatat(folderDescriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            stale.push_back(name);
        }
    }
    int removed = 0;
    for (const std::string& name : stale) {
        if (::unlinkat(folderDescriptor, name.c_str(), 0) == 0) {
            ++removed;
        }
    }
    ::closedir(folder);
    return removed;
}

namespace {

// The file a save of `path` replaces: `path` itself, or the file its links lead to, so a
// link the player made stays a link. Nothing (with `error` set) for links that go round.
std::optional<std::string> followLinks(const std::string& path, int& error) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        // A path that does not exist ends the walk as well, so saving through a link to nothing
        // creates the file where the link points.
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;
        }
        std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size() - 1);
        if (length <= 0) {
            return current;
        }
        // readlink() adds no terminating zero, so the string is built from the returned length.
        std::string next(target.data(), static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder, not the working directory:
        // "/data/save.dat" leading to "../shared/save.dat" becomes "/data/../shared/save.dat".
        if (next.front() != '/') {
            const PathParts parts = splitPath(current);
            next = (parts.directory == "/" ? std::string("/") : parts.directory + "/") + next;
        }
        current = std::move(next);
    }
    error = ELOOP;
    return std::nullopt;
}

// The permissions a new file gets from the user's umask, as their other files do,
// and always the owner's reading and writing: the browser's file system starts with
// a mask of 0777, which would make a save nobody can read back.
mode_t newFileMode() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644, and 0777 gives 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return (0666 & ~mask) | S_IRUSR | S_IWUSR;
}

}  // namespace

std::string somethingInTheWay(unsigned mode, const std::string& name) {
    const char* what = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "something that is not a file";
    return std::string(what) + " named " + name + " is in the way";
}

// save() writes through this virtual step, so a derived class can make just the writing fail and
// leave the rest of the save as it is.
int Storage::writeBytes(int descriptor, std::span<const uint8_t> bytes) {
    return writeAll(descriptor, bytes) ? 0 : errno;
}

SaveOutcome Storage::save(const std::string& path, std::span<const uint8_t> bytes) {
    // Past a file-size limit the system would end the game at once, unsaid; ignored, the write
    // fails with EFBIG instead and the player is told like any other failed save.
    std::signal(SIGXFSZ, SIG_IGN);
    SaveOutcome outcome;
    outcome.folder = splitPath(path).directory;
    const auto fail = [&](const std::string& step, int error) {
        outcome.error = error;
        outcome.problem = describeFileError(error, splitPath(path).base);
        logFailure("save failed, " + step, path, error);
        return outcome;
    };
    int linkError = 0;
    const std::optional<std::string> resolved = followLinks(path, linkError);
    if (!resolved) {
        return fail("cannot follow the links of", linkError);
    }
    const std::string& target = *resolved;
    const PathParts parts = splitPath(target);
    // Said to the player, so without the "dir/../" a relative link leaves in it.
    outcome.folder = std::filesystem::path(parts.directory).lexically_normal().string();
    if (parts.base.empty()) {
        debugLog().write("save failed, no file name: " + path);
        outcome.problem = "the file has no name";
        return outcome;
    }
    // Saves are made one at a time, so any temporary file already there was left by a
    // save that never finished.
    removeStaleTemporaries(target);

    // The file's own permissions are kept; a new file gets the user's usual ones.
    mode_t mode = newFileMode();
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            return fail("a folder is in the way of", EISDIR);
        }
        // Only a regular file is ours to replace: a pipe, a device or a socket in its place
        // (or at the end of its link) is someone else's, and is left as it is.
        if (!S_ISREG(existing.st_mode)) {
            outcome.error = EEXIST;
            outcome.problem = somethingInTheWay(existing.st_mode, parts.base);
            debugLog().write("save failed, not a regular file: " + target);
            return outcome;
        }
        mode = existing.st_mode & 07777;
    }

    // Same directory as the target, so the rename never crosses file systems.
    const std::size_t slash = target.rfind('/');
    std::string temporary = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." +
                            parts.base + ".XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        return fail("cannot create a temporary file for", errno);
    }
    auto abandon = [&](const char* step, int error) {
        if (file.valid()) {
            file.close();
        }
        ::unlink(temporary.c_str());
        return fail(std::string("cannot ") + step, error);
    };
    if (const int error = writeBytes(file.get(), bytes); error != 0) {
        return abandon("write", error);
    }
    if (::fchmod(file.get(), mode) != 0) {
        return abandon("set the permissions of", errno);
    }
    if (flushToDisk(file.get()) != 0) {
        return abandon("flush", errno);
    }
    if (!file.close()) {
        return abandon("close", errno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return abandon("replace", errno);
    }
    outcome.saved = true;

    // The rename is only durable once the directory entry is on disk too. Some file systems
    // cannot flush a directory; the file is in place all the same, so that is only logged.
    FileDescriptor folder(::open(parts.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid() || flushToDisk(folder.get()) != 0) {
        logFailure("saved but could not flush the directory of", target, errno);
    }
    web::persistStorage();
    return outcome;
}

bool saveFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    return storage().save(path, bytes).saved;
}

MoveOutcome Storage::moveAside(const std::string& path, const std::string& tag) {
    MoveOutcome outcome;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    const std::string stem = path + "." + tag + "-" + date;
    // An earlier file kept aside the same day keeps its name: the next free one is taken.
    for (int number = 1; number < 1000; ++number) {
        const std::string candidate = number == 1 ? stem : stem + "-" + std::to_string(number);
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) == 0) {
            continue;
        }
        if (errno != ENOENT) {
            break;
        }
        if (::rename(path.c_str(), candidate.c_str()) != 0) {
            const int error = errno;
            outcome.problem = describeFileError(error, splitPath(path).base);
            logFailure("cannot move aside", path, error);
            return outcome;
        }
        outcome.moved = true;
        outcome.name = splitPath(candidate).base;
        debugLog().write("moved aside " + path + " as " + candidate);
        web::persistStorage();
        return outcome;
    }
    outcome.problem = "no free name was left beside it";
    debugLog().write("cannot move aside " + path + ": " + outcome.problem);
    return outcome;
}

DataFolderLock::~DataFolderLock() {
    release();
}

void DataFolderLock::release() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);  // the lock goes with the descriptor
        descriptor_ = -1;
    }
}

DataFolderLock::Outcome DataFolderLock::take(const std::string& directory) {
    release();
    problem_.clear();
    const std::string path =
        directory + (directory.empty() || directory.back() == '/' ? "" : "/") + kLockFileName;
    // Never follows a link, and never blocks on a pipe put in its place.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (descriptor < 0) {
        const int error = errno;
        problem_ = "the data folder " + directory + " could not be marked as in use (" +
                   describeFileError(error, kLockFileName) + ")";
        logFailure("cannot open the lock", path, error);
        return Outcome::Failed;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        problem_ = "the data folder " + directory + " could not be marked as in use (" +
                   somethingInTheWay(status.st_mode, kLockFileName) + ")";
        return Outcome::Failed;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            char holder[32] = {};
            const ssize_t length = ::pread(descriptor, holder, sizeof holder - 1, 0);
            std::string process;
            for (ssize_t i = 0; i < length && std::isdigit(static_cast<unsigned char>(holder[i])); ++i) {
                process += holder[i];
            }
            problem_ = "another copy of the game" +
                       (process.empty() ? std::string() : " (process " + process + ")") +
                       " is using the data folder " + directory;
            ::close(descriptor);
            return Outcome::InUse;
        }
        ::close(descriptor);
        problem_ = "the data folder " + directory + " could not be marked as in use (" +
                   describeFileError(error, kLockFileName) + ")";
        logFailure("cannot lock", path, error);
        return Outcome::Failed;
    }
    // Who holds it, for the message a second copy gives.
    const std::string process = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor, 0) != 0 ||
        ::pwrite(descriptor, process.data(), process.size(), 0) != static_cast<ssize_t>(process.size())) {
        logFailure("cannot write the process into the lock", path, errno);
    }
    descriptor_ = descriptor;
    return Outcome::Held;
}

Storage& storage() {
    static Storage disk;
    Storage* replacement = storageReplacement();
    return replacement ? *replacement : disk;
}

// The pointer is kept as given, so the replacement must live until another call takes it out of
// use.
void useStorage(Storage* replacement) {
    storageReplacement() = replacement;
}

}  // namespace platform
