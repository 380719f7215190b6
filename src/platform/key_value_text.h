#pragma once
// The "key = value" text of the game's small settings files: one pair a line, '#' starts a
// comment, blank lines and spaces around key and value are ignored.
#include <cstddef>
#include <functional>
#include <string_view>

namespace platform {

// Calls `pair` for every well-formed line and `bad` (with the reason) for a line that has
// no '=' or an empty key. Line numbers count from 1.
void forEachKeyValueLine(
    std::string_view text,
    const std::function<void(std::size_t line, std::string_view key, std::string_view value)>& pair,
    const std::function<void(std::size_t line, std::string_view reason)>& bad);

std::string_view trimSpaces(std::string_view text);

}  // namespace platform
