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

// The whole file, or nothing if it is missing, not a regular file, unreadable or too big.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path,
                                                  std::size_t maximumBytes = kMaximumDataFileBytes);

// Replaces `path` with `bytes` atomically and durably. On failure the old file is untouched,
// a line goes to the debug log and false is returned.
bool saveFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Removes the temporary files that saves of `path` cut short (the game killed between
// writing and renaming) left beside it: regular files named as a save names them and
// nothing else. Returns how many went.
int removeStaleTemporaries(const std::string& path);

}  // namespace platform
