#pragma once
// The game's debug log: fixed lines the behaviours write, kept in memory so tests
// can read them, and echoed to stderr when asked (--verbose).
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

class Log {
  public:
    void write(std::string_view line);
    // Keeps the game's fixed `line` (what tests and tools look for) but echoes
    // `sentence`, which says what it is, to someone reading --verbose.
    void write(std::string_view line, std::string_view sentence);
    const std::deque<std::string>& lines() const { return lines_; }
    // True if some line kept in memory equals `line` exactly.
    bool contains(std::string_view line) const;
    std::size_t count(std::string_view line) const;
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }
    // Oldest lines are dropped past this many, so a long simulation never grows without bound.
    static constexpr std::size_t kMaximumLines = 20000;

  private:
    std::deque<std::string> lines_;
    bool echo_ = false;
};

// The one debug log of the process.
Log& debugLog();

}  // namespace platform
