#include "platform/storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/log.h"
#include "platform/web.h"

namespace platform {
namespace {

constexpr const char* kOrganisation = "LimitedOvers";
constexpr const char* kApplication = "Cricket";

std::string& directoryOverride() {
    static std::string directory;
    return directory;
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
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }
    // A close that fails can mean the data never reached the disk, so the caller hears of it.
    bool close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

  private:
    int descriptor_;
};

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
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return std::nullopt;
    }
    std::string path = dataDirectory();
    if (path.empty()) {
        return std::nullopt;
    }
    if (path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

bool fileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, std::size_t maximumBytes) {
    // Non-blocking so that a pipe put in the file's place cannot hang the game.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) {
        if (errno != ENOENT) {
            logFailure("cannot open", path, errno);
        }
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        logFailure("cannot stat", path, errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        debugLog().write("not a regular file: " + path);
        return std::nullopt;
    }
    if (static_cast<uint64_t>(status.st_size) > maximumBytes) {
        debugLog().write("file too large: " + path);
        return std::nullopt;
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
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > maximumBytes) {
            debugLog().write("file too large: " + path);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    return bytes;
}

namespace {

// A save's temporary file: "." + the target's name + "." + six characters mkostemp chose.
bool isTemporaryOf(const std::string& entry, const std::string& base) {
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

bool saveFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    // Saves are made one at a time, so any temporary file already there was left by a
    // save that never finished.
    removeStaleTemporaries(path);
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos
                                      ? std::string(".")
                                      : (slash == 0 ? std::string("/") : path.substr(0, slash));
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) {
        debugLog().write("save failed, no file name: " + path);
        return false;
    }

    // Same directory as the target, so the rename never crosses file systems.
    std::string temporary =
        (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "." + base + ".XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        logFailure("save failed, cannot create a temporary file for", path, errno);
        return false;
    }
    auto abandon = [&](const char* step) {
        const int error = errno;
        if (file.valid()) {
            file.close();
        }
        ::unlink(temporary.c_str());
        logFailure(std::string("save failed, cannot ") + step, path, error);
        return false;
    };
    if (!writeAll(file.get(), bytes)) {
        return abandon("write");
    }
    if (::fsync(file.get()) != 0) {
        return abandon("flush");
    }
    if (!file.close()) {
        return abandon("close");
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return abandon("replace");
    }

    // The rename is only durable once the directory entry is on disk too.
    FileDescriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid() || ::fsync(folder.get()) != 0) {
        logFailure("saved but could not flush the directory of", path, errno);
        return false;
    }
    web::persistStorage();
    return true;
}

}  // namespace platform
