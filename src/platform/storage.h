#pragma once
// The per-user data directory and whole-file reads and saves inside it. A save goes through a
// temporary file that is renamed over the old one, so a crash or a full disk never leaves a
// half-written file behind.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Refused above this, so a stray large file is never pulled into memory.
inline constexpr std::size_t kMaximumDataFileBytes = 1 << 20;

// Replaces the platform's directory (the --data-dir option); an empty string restores it.
// The directory is used as given and not created.
void setDataDirectoryOverride(std::string directory);

// The override, or the platform's per-user directory (created by the platform on first use).
// Empty when the platform has none.
std::string dataDirectory();

// `name` inside the data directory. Nothing for a name that could leave it (a path separator,
// "." or "..", an empty name) or when there is no data directory.
std::optional<std::string> dataFilePath(std::string_view name);

// True for an existing regular file.
bool fileExists(const std::string& path);

// What a read of a data file found. A missing file and one that is there but cannot be
// read are different things to the player, so they are never folded together.
struct FileRead {
    enum class Status {
        Read,        // `bytes` holds the whole file
        Missing,     // nothing by that name (or a link to nothing)
        InTheWay,    // a folder or something else that is not a file has the name
        Unreadable,  // a file is there, but it could not be read whole
    };
    Status status = Status::Missing;
    std::vector<uint8_t> bytes;
    std::string problem;  // for InTheWay and Unreadable, in plain words
};

// What a save did; `problem` and `folder` say what went wrong and where, in plain words.
struct SaveOutcome {
    bool saved = false;
    int error = 0;        // the system's error number, when it gave one
    std::string problem;  // "the disk is full"
    std::string folder;   // the folder the file is (or would be) in
};

// A file moved aside under a new name.
struct MoveOutcome {
    bool moved = false;
    std::string name;     // the new name, without its folder
    std::string problem;  // why it could not be moved
};

// Where data files are read and saved. The game uses the disk; tests put in one whose
// writes fail, as a full disk's do.
class Storage {
  public:
    virtual ~Storage() = default;
    virtual FileRead read(const std::string& path, std::size_t maximumBytes);
    // Replaces the file atomically and durably; on failure the old file is untouched and a line
    // goes to the debug log. A link is followed: the file it leads to is replaced, beside
    // itself, and the link stays. Only a regular file is replaced: anything else in the way
    // (a folder, a pipe, a device) is refused and left as it is. The file keeps its permissions; a new one
    // gets the user's usual ones (0644 under the common umask).
    virtual SaveOutcome save(const std::string& path, std::span<const uint8_t> bytes);
    // Renames `path` to "<path>.<tag>-<date>" (date YYYY-MM-DD, then "-2", "-3" ... when that is
    // taken), never over an existing file.
    virtual MoveOutcome moveAside(const std::string& path, const std::string& tag);

  protected:
    // Writes all of `bytes` to an open file; 0, or the error number.
    virtual int writeBytes(int descriptor, std::span<const uint8_t> bytes);
};

// The storage in use; `replacement` (not owned) stands in until it is given back with nullptr.
Storage& storage();
void useStorage(Storage* replacement);

// The whole file, or nothing if it is missing, not a regular file, unreadable or too big.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path,
                                                  std::size_t maximumBytes = kMaximumDataFileBytes);

// Replaces `path` with `bytes` through storage().save; true when saved.
bool saveFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// The system's error number in a few words a player understands ("the disk is full").
// `name` is the file's name, for a folder in its place.
std::string describeFileError(int error, const std::string& name);

// "a pipe named player.dat is in the way", for what `mode` (a stat mode) says is there.
std::string somethingInTheWay(unsigned mode, const std::string& name);

// Removes the temporary files that saves of `path` cut short (the game killed between
// writing and renaming) left beside it: regular files named as a save names them and
// nothing else. Returns how many went.
int removeStaleTemporaries(const std::string& path);

// One copy of the game per data folder: an advisory lock on a small file in it, held while the
// copy runs and let go by the system when it ends, however it ends. Two copies on one folder
// would overwrite each other's progress and remove each other's temporary files.
class DataFolderLock {
  public:
    enum class Outcome {
        Held,   // this copy has the folder
        InUse,  // another copy has it; `problem` says which folder, and which process
        Failed  // the lock file could not be made; `problem` says why (the game plays on)
    };
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Never waits.
    Outcome take(const std::string& directory);
    void release();
    const std::string& problem() const { return problem_; }

  private:
    int descriptor_ = -1;
    std::string problem_;
};

inline constexpr const char* kLockFileName = "in-use.lock";

}  // namespace platform
