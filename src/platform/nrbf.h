#pragma once
// The saved-progress record in the .NET Remoting Binary Format ([MS-NRBF]): the message holds one
// "PlayerData" object of the game's library, so files from earlier builds of the game keep loading.
// Only that record is understood; anything else is refused without reading past the input.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct PlayerRecord {
    int32_t level = 0;
    int32_t nofw = 0;
    bool contin = false;
    int32_t teem = 0;
    bool disq = false;
    int32_t ov = 0;

    bool operator==(const PlayerRecord&) const = default;
};

inline constexpr std::string_view kPlayerRecordLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kPlayerRecordClass = "PlayerData";

// The whole message: header, library, class with members and types, the six values, end.
std::vector<uint8_t> writePlayerRecord(const PlayerRecord& record);

// Parses a message as the format's own reader does: members matched by name, so their order may
// differ from the writer's; any nonzero boolean byte true; the library bound by its simple name
// alone; nothing after the message end read. Returns nothing for any other content;
// `whyRejected`, if given, says why.
std::optional<PlayerRecord> readPlayerRecord(std::span<const uint8_t> bytes,
                                             std::string* whyRejected = nullptr);

}  // namespace platform
