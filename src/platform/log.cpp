/*
 * Keeps debug lines in a bounded queue, dropping the oldest when full, and optionally echoes to
 * stderr; the one-argument write passes its line as both the stored text and the echoed sentence.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

void Log::write(std::string_view line) {
    write(line, line);
}

void Log::write(std::string_view line, std::string_view sentence) {
    if (lines_.size() >= kMaximumLines) {
        lines_.pop_front();
    }
    lines_.emplace_back(line);
    if (echo_) {
        // A string_view need not end in a null, so its length goes in as the precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(sentence.size()), sentence.data());
    }
}

bool Log::contains(std::string_view line) const {
    return count(line) > 0;
}

std::size_t Log::count(std::string_view line) const {
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

Log& debugLog() {
    static Log log;
    return log;
}

}  // namespace platform
