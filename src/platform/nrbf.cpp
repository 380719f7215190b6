#include "platform/nrbf.h"

#include <array>
#include <cstddef>

// Standard library only: the fuzz target compiles this file on its own.

namespace platform {
namespace {

enum RecordType : uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithMembersAndTypes = 5,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};

constexpr uint8_t kBinaryTypePrimitive = 0;
constexpr uint8_t kPrimitiveBoolean = 1;
constexpr uint8_t kPrimitiveInt32 = 8;

// The ids a .NET serializer gives a message with one object and no headers.
constexpr int32_t kRootId = 1;
constexpr int32_t kNoHeaders = -1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kObjectId = kRootId;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;

struct Member {
    std::string_view name;
    uint8_t primitive;
    int32_t PlayerRecord::*integer;
    bool PlayerRecord::*boolean;
};

// The record's members in the order the game writes them.
constexpr std::array<Member, 6> kMembers{{
    {"level", kPrimitiveInt32, &PlayerRecord::level, nullptr},
    {"nofw", kPrimitiveInt32, &PlayerRecord::nofw, nullptr},
    {"contin", kPrimitiveBoolean, nullptr, &PlayerRecord::contin},
    {"teem", kPrimitiveInt32, &PlayerRecord::teem, nullptr},
    {"disq", kPrimitiveBoolean, nullptr, &PlayerRecord::disq},
    {"ov", kPrimitiveInt32, &PlayerRecord::ov, nullptr},
}};

class Writer {
  public:
    void byte(uint8_t value) { bytes_.push_back(value); }
    void int32(int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<uint8_t>(bits >> shift));
        }
    }
    // Length in 7-bit groups, lowest first, the high bit meaning "more follows".
    void string(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            bytes_.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        bytes_.push_back(static_cast<uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    std::vector<uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

// Every read checks the bytes left first; strings are views into the input, so no length
// read from the file ever decides an allocation.
class Cursor {
  public:
    explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - position_; }

    bool byte(uint8_t& out) {
        if (remaining() < 1) {
            return false;
        }
        out = bytes_[position_++];
        return true;
    }

    bool int32(int32_t& out) {
        if (remaining() < 4) {
            return false;
        }
        uint32_t bits = 0;
        for (int index = 0; index < 4; ++index) {
            bits |= static_cast<uint32_t>(bytes_[position_ + index]) << (8 * index);
        }
        position_ += 4;
        out = static_cast<int32_t>(bits);
        return true;
    }

    // Fails on a length of more than five bytes or above 2^31 - 1, or one longer than the input.
    bool string(std::string_view& out) {
        uint32_t length = 0;
        for (int index = 0;; ++index) {
            uint8_t part = 0;
            if (!byte(part)) {
                return false;
            }
            if (index == 4) {
                if ((part & 0xF8) != 0) {
                    return false;
                }
                length |= static_cast<uint32_t>(part) << 28;
                break;
            }
            length |= static_cast<uint32_t>(part & 0x7F) << (7 * index);
            if ((part & 0x80) == 0) {
                break;
            }
        }
        if (length > remaining()) {
            return false;
        }
        out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return true;
    }

  private:
    std::span<const uint8_t> bytes_;
    std::size_t position_ = 0;
};

// The format's own reader binds a library by its simple name, the part before the first
// comma, whatever version, culture or key follows it.
bool isPlayerRecordLibrary(std::string_view name) {
    const auto trimmed = [](std::string_view text) {
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
        while (!text.empty() && text.back() == ' ') {
            text.remove_suffix(1);
        }
        return text;
    };
    const std::string_view simple = trimmed(name.substr(0, name.find(',')));
    return simple == trimmed(kPlayerRecordLibrary.substr(0, kPlayerRecordLibrary.find(',')));
}

std::optional<PlayerRecord> reject(std::string* whyRejected, const char* reason) {
    if (whyRejected != nullptr) {
        *whyRejected = reason;
    }
    return std::nullopt;
}

}  // namespace

std::vector<uint8_t> writePlayerRecord(const PlayerRecord& record) {
    Writer out;
    out.byte(kSerializedStreamHeader);
    out.int32(kRootId);
    out.int32(kNoHeaders);
    out.int32(kMajorVersion);
    out.int32(kMinorVersion);

    out.byte(kBinaryLibrary);
    out.int32(kLibraryId);
    out.string(kPlayerRecordLibrary);

    out.byte(kClassWithMembersAndTypes);
    out.int32(kObjectId);
    out.string(kPlayerRecordClass);
    out.int32(static_cast<int32_t>(kMembers.size()));
    for (const Member& member : kMembers) {
        out.string(member.name);
    }
    for (std::size_t index = 0; index < kMembers.size(); ++index) {
        out.byte(kBinaryTypePrimitive);
    }
    for (const Member& member : kMembers) {
        out.byte(member.primitive);
    }
    out.int32(kLibraryId);
    for (const Member& member : kMembers) {
        if (member.integer != nullptr) {
            out.int32(record.*member.integer);
        } else {
            out.byte(record.*member.boolean ? 1 : 0);
        }
    }

    out.byte(kMessageEnd);
    return out.take();
}

std::optional<PlayerRecord> readPlayerRecord(std::span<const uint8_t> bytes, std::string* whyRejected) {
    Cursor in(bytes);
    uint8_t recordType = 0;

    int32_t rootId = 0, headerId = 0, majorVersion = 0, minorVersion = 0;
    if (!in.byte(recordType) || recordType != kSerializedStreamHeader) {
        return reject(whyRejected, "no serialization header");
    }
    // The header id only matters for remoting calls, which this message never is.
    if (!in.int32(rootId) || !in.int32(headerId) || !in.int32(majorVersion) || !in.int32(minorVersion)) {
        return reject(whyRejected, "truncated header");
    }
    if (majorVersion != kMajorVersion || minorVersion != kMinorVersion) {
        return reject(whyRejected, "unsupported format version");
    }

    int32_t libraryId = 0;
    std::string_view libraryName;
    if (!in.byte(recordType) || recordType != kBinaryLibrary) {
        return reject(whyRejected, "no library record");
    }
    if (!in.int32(libraryId) || !in.string(libraryName)) {
        return reject(whyRejected, "truncated library record");
    }
    if (libraryId <= 0 || !isPlayerRecordLibrary(libraryName)) {
        return reject(whyRejected, "not the game's library");
    }

    int32_t objectId = 0, memberCount = 0;
    std::string_view className;
    if (!in.byte(recordType) || recordType != kClassWithMembersAndTypes) {
        return reject(whyRejected, "no class record with member types");
    }
    if (!in.int32(objectId) || !in.string(className) || !in.int32(memberCount)) {
        return reject(whyRejected, "truncated class record");
    }
    if (className != kPlayerRecordClass || objectId == 0 || objectId != rootId) {
        return reject(whyRejected, "root object is not a PlayerData record");
    }
    // Checked before any member is read, so the count never sizes anything.
    if (memberCount != static_cast<int32_t>(kMembers.size())) {
        return reject(whyRejected, "wrong member count");
    }

    std::array<std::string_view, kMembers.size()> names;
    std::array<uint8_t, kMembers.size()> binaryTypes{};
    std::array<uint8_t, kMembers.size()> primitiveTypes{};
    for (auto& name : names) {
        if (!in.string(name)) {
            return reject(whyRejected, "truncated member name");
        }
    }
    for (auto& binaryType : binaryTypes) {
        if (!in.byte(binaryType)) {
            return reject(whyRejected, "truncated member types");
        }
        // Any other kind carries a different additional-info layout, so stop here.
        if (binaryType != kBinaryTypePrimitive) {
            return reject(whyRejected, "member is not of a primitive type");
        }
    }
    for (auto& primitiveType : primitiveTypes) {
        if (!in.byte(primitiveType)) {
            return reject(whyRejected, "truncated member types");
        }
    }
    int32_t classLibraryId = 0;
    if (!in.int32(classLibraryId)) {
        return reject(whyRejected, "truncated class record");
    }
    if (classLibraryId != libraryId) {
        return reject(whyRejected, "class is not of the game's library");
    }

    // Which of the record's members each position in the file holds.
    std::array<const Member*, kMembers.size()> members{};
    std::array<bool, kMembers.size()> seen{};
    for (std::size_t position = 0; position < names.size(); ++position) {
        std::size_t found = kMembers.size();
        for (std::size_t index = 0; index < kMembers.size(); ++index) {
            if (kMembers[index].name == names[position]) {
                found = index;
            }
        }
        if (found == kMembers.size()) {
            return reject(whyRejected, "unknown member");
        }
        if (seen[found]) {
            return reject(whyRejected, "member given twice");
        }
        if (primitiveTypes[position] != kMembers[found].primitive) {
            return reject(whyRejected, "member has the wrong type");
        }
        seen[found] = true;
        members[position] = &kMembers[found];
    }

    PlayerRecord record;
    for (const Member* member : members) {
        if (member->integer != nullptr) {
            if (!in.int32(record.*member->integer)) {
                return reject(whyRejected, "truncated values");
            }
        } else {
            uint8_t value = 0;
            if (!in.byte(value)) {
                return reject(whyRejected, "truncated values");
            }
            // The format's own reader takes any byte but 0 as true.
            record.*member->boolean = value != 0;
        }
    }

    // Reading stops at the message end, as the format's own reader does: what follows is not looked at.
    if (!in.byte(recordType) || recordType != kMessageEnd) {
        return reject(whyRejected, "no message end");
    }
    return record;
}

}  // namespace platform
