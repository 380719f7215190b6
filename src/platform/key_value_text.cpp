/*
 * Cuts a text into lines and reports each one that holds something through one of two callbacks,
 * with views into the caller's text rather than copies.
 */
#include "platform/key_value_text.h"

#include <algorithm>

namespace platform {

std::string_view trimSpaces(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void forEachKeyValueLine(std::string_view text,
                         const std::function<void(std::size_t, std::string_view, std::string_view)>& pair,
                         const std::function<void(std::size_t, std::string_view)>& bad) {
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        // Without a final newline find gives npos, which min turns into the text's size, so the
        // last line is still read.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The clamp matters on that last line, where end + 1 would step past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (const std::size_t comment = line.find('#'); comment != std::string_view::npos) {
            line = line.substr(0, comment);
        }
        line = trimSpaces(line);
        if (line.empty()) {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            bad(lineNumber, "no '='");
            continue;
        }
        const std::string_view key = trimSpaces(line.substr(0, equals));
        if (key.empty()) {
            bad(lineNumber, "no key");
            continue;
        }
        // Only the first '=' splits: "a = b=c" gives key "a" and value "b=c". An empty value still
        // counts as a pair.
        pair(lineNumber, key, trimSpaces(line.substr(equals + 1)));
    }
}

}  // namespace platform
