/*
 * Pins down the exact bytes writePlayerRecord produces and which inputs readPlayerRecord accepts
 * or refuses. The writer is held to bytes typed in by hand, and a Message with its default fields
 * is held to the writer, so the three agree on one layout. The reader's variants start from that
 * default Message: a case's lambda bends it, bytes() flattens it and the reader gets the result.
 * Accepted variants must still read as kMessageRecord, so that constant and the default member
 * values have to change together. Cases share no state, since each gets a fresh Message.
 */
#include "platform/nrbf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using platform::PlayerRecord;
using platform::readPlayerRecord;
using platform::writePlayerRecord;

void appendText(Bytes& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// The message up to the values, typed in from the format's record layouts.
Bytes handDerivedPrefix() {
    // Lengths and counts are literals here instead of coming from lengthPrefixed and int32Bytes,
    // so a mistake in those helpers cannot slip into the expected bytes. With the texts the prefix
    // comes to 160 bytes; 18 value bytes and the end marker make a whole message of 179.
    Bytes bytes = {
        0x00,                    // SerializationHeaderRecord
        0x01, 0x00, 0x00, 0x00,  // root id 1
        0xFF, 0xFF, 0xFF, 0xFF,  // header id -1
        0x01, 0x00, 0x00, 0x00,  // major version 1
        0x00, 0x00, 0x00, 0x00,  // minor version 0
        0x0C,                    // BinaryLibrary
        0x02, 0x00, 0x00, 0x00,  // library id 2
        0x46,                    // name length 70
    };
    appendText(bytes, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    bytes.insert(bytes.end(), {
                                  0x05,                    // ClassWithMembersAndTypes
                                  0x01, 0x00, 0x00, 0x00,  // object id 1
                                  0x0A,                    // name length 10
                              });
    appendText(bytes, "PlayerData");
    bytes.insert(bytes.end(), {0x06, 0x00, 0x00, 0x00});  // six members
    // Each name follows its own length byte, so renaming a member means changing two lines:
    // "level" has 5 letters, hence 0x05. The type bytes below and the values in each case must
    // keep the order of these names.
    bytes.push_back(0x05);
    appendText(bytes, "level");
    bytes.push_back(0x04);
    appendText(bytes, "nofw");
    bytes.push_back(0x06);
    appendText(bytes, "contin");
    bytes.push_back(0x04);
    appendText(bytes, "teem");
    bytes.push_back(0x04);
    appendText(bytes, "disq");
    bytes.push_back(0x02);
    appendText(bytes, "ov");
    bytes.insert(bytes.end(),
                 {
                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // all primitive
                     0x08, 0x08, 0x01, 0x08, 0x01, 0x08,  // Int32 Int32 Boolean Int32 Boolean Int32
                     0x02, 0x00, 0x00, 0x00,              // library id 2
                 });
    return bytes;
}

// Both fields state the same six values and have to be edited together. The values take 18 bytes:
// four integers of four bytes and two booleans of one.
struct ExactCase {
    PlayerRecord record;
    Bytes values;  // level, nofw, contin, teem, disq, ov as they sit in the file
};

TEST(NrbfWriter, WritesTheHandDerivedMessageAndReadsItBack) {
    // The numbers make byte order and sign visible: 0x12345678 must appear as 78 56 34 12, 256 as
    // 00 01 00 00 and -6 as FA FF FF FF, while INT32_MIN and INT32_MAX mark the ends of the range.
    // Booleans are not padded, so contin is value byte 8 and teem starts at byte 9.
    const ExactCase cases[] = {
        {{0, 0, false, 0, false, 0},
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00}},
        {{3, 2, true, 5, false, 10},
         {0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x05, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00,
          0x00, 0x00}},
        {{7, 0x12345678, false, 1, true, 256},
         {0x07, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
          0x00, 0x00}},
        {{-1, INT32_MIN, true, -6, true, INT32_MAX},
         {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x01, 0xFA, 0xFF, 0xFF, 0xFF, 0x01, 0xFF, 0xFF,
          0xFF, 0x7F}},
    };
    for (const ExactCase& testCase : cases) {
        Bytes expected = handDerivedPrefix();
        expected.insert(expected.end(), testCase.values.begin(), testCase.values.end());
        expected.push_back(0x0B);  // MessageEnd

        EXPECT_EQ(writePlayerRecord(testCase.record), expected) << "level " << testCase.record.level;
        // Reads the hand-made bytes and not the writer's output, so a mistake shared by writer and
        // reader cannot cancel itself out.
        const auto read = readPlayerRecord(expected);
        // This has to stop the test, because the lines below dereference the optional.
        ASSERT_TRUE(read.has_value()) << "level " << testCase.record.level;
        EXPECT_EQ(read->level, testCase.record.level);
        EXPECT_EQ(read->nofw, testCase.record.nofw);
        EXPECT_EQ(read->contin, testCase.record.contin);
        EXPECT_EQ(read->teem, testCase.record.teem);
        EXPECT_EQ(read->disq, testCase.record.disq);
        EXPECT_EQ(read->ov, testCase.record.ov);
    }
}

// A message assembled piece by piece, so single fields can be bent for the cases below.
struct Member {
    std::string name;
    uint8_t binaryType;
    uint8_t primitiveType;
    Bytes value;
};

Bytes lengthPrefixed(const std::string& text) {
    // One byte holds the length only up to 127; from 128 on its top bit would announce a further
    // length byte. The longest text passed in here has 80 characters, and the odd encodings are
    // spelled out by hand in their cases.
    Bytes bytes = {static_cast<uint8_t>(text.size())};
    appendText(bytes, text);
    return bytes;
}

Bytes int32Bytes(int32_t value) {
    // Working on the unsigned bits gives the lowest byte first for negative values too: -1 becomes
    // four FF bytes, 5 becomes 05 00 00 00.
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
            static_cast<uint8_t>(bits >> 24)};
}

// The defaults form a valid message, and nothing keeps the fields consistent after a change.
// Values that must agree, such as rootId with objectId or libraryId with classLibraryId, are
// separate on purpose of the cases: a valid variant sets both, a malformed one sets one.
struct Message {
    uint8_t headerType = 0x00;
    int32_t rootId = 1, headerId = -1, majorVersion = 1, minorVersion = 0;
    uint8_t libraryType = 0x0C;
    int32_t libraryId = 2;
    Bytes libraryName =
        lengthPrefixed("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    uint8_t classType = 0x05;
    int32_t objectId = 1;
    Bytes className = lengthPrefixed("PlayerData");
    std::optional<int32_t> memberCount;  // the number of members unless set
    // The four integers differ (6, 4, 3, 5), so one that is read into the wrong Int32 member makes
    // the record comparison fail.
    std::vector<Member> members = {
        {"level", 0, 8, int32Bytes(6)}, {"nofw", 0, 8, int32Bytes(4)}, {"contin", 0, 1, {0x01}},
        {"teem", 0, 8, int32Bytes(3)},  {"disq", 0, 1, {0x01}},        {"ov", 0, 8, int32Bytes(5)},
    };
    int32_t classLibraryId = 2;
    uint8_t endType = 0x0B;
    Bytes trailing;

    Bytes bytes() const {
        Bytes out;
        auto add = [&out](const Bytes& part) { out.insert(out.end(), part.begin(), part.end()); };
        out.push_back(headerType);
        add(int32Bytes(rootId));
        add(int32Bytes(headerId));
        add(int32Bytes(majorVersion));
        add(int32Bytes(minorVersion));
        out.push_back(libraryType);
        add(int32Bytes(libraryId));
        add(libraryName);
        out.push_back(classType);
        add(int32Bytes(objectId));
        add(className);
        // The count follows the list unless a case sets it. Dropping a member therefore gives a
        // consistent message of five, while setting memberCount makes the count disagree with the
        // six members that follow.
        add(int32Bytes(memberCount.value_or(static_cast<int32_t>(members.size()))));
        // Members go out column by column: the names, the binary types, the primitive types and,
        // after the library id, the values. The loops must run in the same order, as position
        // alone ties a name to its types and value. The primitive type byte is written even when
        // binaryType is not 0.
        for (const Member& member : members) {
            add(lengthPrefixed(member.name));
        }
        for (const Member& member : members) {
            out.push_back(member.binaryType);
        }
        for (const Member& member : members) {
            out.push_back(member.primitiveType);
        }
        add(int32Bytes(classLibraryId));
        for (const Member& member : members) {
            add(member.value);
        }
        out.push_back(endType);
        add(trailing);
        return out;
    }
};

const PlayerRecord kMessageRecord{6, 4, true, 3, true, 5};

// Matches on the old name, so the replacement may carry a new one. Names should be unique when
// this is called, since the first match moves the contents out of the argument. A name that is not
// in the list leaves the message as it was.
void replaceMember(Message& m, const std::string& name, Member member) {
    for (Member& existing : m.members) {
        if (existing.name == name) {
            existing = std::move(member);
        }
    }
}

TEST(NrbfReader, AssembledMessageIsTheWritersMessage) {
    // Anchors the variants below: because the unchanged Message equals the writer's output, a
    // different answer from the reader can only come from what a case changed.
    EXPECT_EQ(Message().bytes(), writePlayerRecord(kMessageRecord));
}

TEST(NrbfReader, AcceptsOtherValidLayouts) {
    // Reordering moves names, types and values together, so the reader has to place values by name
    // and not by position. Rotating by two, for example, puts contin first and level fifth.
    const std::pair<const char*, std::function<void(Message&)>> cases[] = {
        {"members reversed", [](Message& m) { std::reverse(m.members.begin(), m.members.end()); }},
        {"members rotated",
         [](Message& m) { std::rotate(m.members.begin(), m.members.begin() + 2, m.members.end()); }},
        {"other object and library ids",
         [](Message& m) {
             // Each pair changes together because the root must name the class object and the
             // class must name the library; changing one side alone is a malformed case further
             // down.
             m.rootId = m.objectId = 7;
             m.libraryId = m.classLibraryId = 40;
         }},
        // The length encoding allows a continuation byte that adds nothing.
        {"two-byte name length",
         [](Message& m) { m.className = {0x8A, 0x00, 'P', 'l', 'a', 'y', 'e', 'r', 'D', 'a', 't', 'a'}; }},
        {"five-byte name length",
         [](Message& m) {
             // Each length byte carries seven bits, lowest first, and its top bit says that
             // another follows. 0x8A gives 10 and goes on; the three 0x80 bytes and the closing
             // 0x00 add nothing, so the length is still 10.
             m.className = {0x8A, 0x80, 0x80, 0x80, 0x00, 'P', 'l', 'a', 'y', 'e', 'r', 'D', 'a', 't', 'a'};
         }},
        // What the format's own reader takes as well: any nonzero boolean byte is true,
        // reading stops at the message end, and the library is bound by its simple name.
        {"boolean byte 2",
         [&](Message& m) {
             replaceMember(m, "disq", {"disq", 0, 1, {0x02}});
         }},
        {"boolean byte 255",
         [&](Message& m) {
             replaceMember(m, "contin", {"contin", 0, 1, {0xFF}});
         }},
        {"trailing byte", [](Message& m) { m.trailing = {0x00}; }},
        {"second message after the end", [](Message& m) { m.trailing = Message().bytes(); }},
        {"garbage after the end",
         [](Message& m) {
             m.trailing = {0xDE, 0xAD, 0xBE, 0xEF};
         }},
        {"another version of the library",
         [](Message& m) {
             m.libraryName =
                 lengthPrefixed("Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
         }},
        {"another culture and key",
         [](Message& m) {
             m.libraryName = lengthPrefixed(
                 "Assembly-CSharp, Version=0.0.0.0, Culture=en-GB, PublicKeyToken=b77a5c561934e089");
         }},
        {"the simple name alone", [](Message& m) { m.libraryName = lengthPrefixed("Assembly-CSharp"); }},
    };
    for (const auto& [name, change] : cases) {
        Message message;
        change(message);
        const auto read = readPlayerRecord(message.bytes());
        ASSERT_TRUE(read.has_value()) << name;
        EXPECT_EQ(*read, kMessageRecord) << name;
    }
}

TEST(NrbfReader, RejectsEveryTruncation) {
    const Bytes whole = writePlayerRecord(kMessageRecord);
    // Starts with empty input and ends with a message that lacks only its last byte, the end
    // marker.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(readPlayerRecord(cut).has_value()) << "cut at " << length;
    }
}

TEST(NrbfReader, RejectsMalformedMessages) {
    // Most cases spoil one thing and keep the rest consistent, so that the intended check has to
    // catch it; library id 0 is set on both sides for that reason. The length of 71 further down
    // counts on the default members: 4 count bytes, 31 for names, 12 for types, 4 for the library
    // id, 18 for values and 1 end byte make 70.
    const std::pair<const char*, std::function<void(Message&)>> cases[] = {
        {"not a header record", [](Message& m) { m.headerType = 0x01; }},
        {"format version 2", [](Message& m) { m.majorVersion = 2; }},
        {"minor version 1", [](Message& m) { m.minorVersion = 1; }},
        {"class record where the library belongs", [](Message& m) { m.libraryType = 0x05; }},
        {"library id 0", [](Message& m) { m.libraryId = m.classLibraryId = 0; }},
        {"another library",
         [](Message& m) {
             m.libraryName = lengthPrefixed(
                 "Assembly-CSharp-firstpass, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
         }},
        {"the library's name inside another's",
         [](Message& m) { m.libraryName = lengthPrefixed("My Assembly-CSharp"); }},
        {"library name in other case",
         [](Message& m) {
             m.libraryName =
                 lengthPrefixed("assembly-csharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
         }},
        {"class without member types (ClassWithMembers)", [](Message& m) { m.classType = 0x03; }},
        {"system class record", [](Message& m) { m.classType = 0x04; }},
        {"another class", [](Message& m) { m.className = lengthPrefixed("PlayerDatb"); }},
        {"class with a namespace", [](Message& m) { m.className = lengthPrefixed("Game.PlayerData"); }},
        {"root is another object", [](Message& m) { m.rootId = 2; }},
        {"class tied to another library", [](Message& m) { m.classLibraryId = 3; }},
        {"five members", [](Message& m) { m.members.pop_back(); }},
        {"seven members",
         [](Message& m) {
             m.members.push_back({"extra", 0, 8, int32Bytes(1)});
         }},
        {"huge member count", [](Message& m) { m.memberCount = INT32_MAX; }},
        {"negative member count", [](Message& m) { m.memberCount = -6; }},
        {"unknown member",
         [&](Message& m) {
             replaceMember(m, "teem", {"team", 0, 8, int32Bytes(3)});
         }},
        {"member given twice",
         [&](Message& m) {
             // There are still six members, so counting them is not enough: level comes twice and
             // ov not at all.
             replaceMember(m, "ov", {"level", 0, 8, int32Bytes(5)});
         }},
        {"boolean member as Int32",
         [&](Message& m) {
             replaceMember(m, "contin", {"contin", 0, 8, int32Bytes(1)});
         }},
        {"Int32 member as Boolean",
         [&](Message& m) {
             replaceMember(m, "level", {"level", 0, 1, {0x01}});
         }},
        {"Int32 member as Int64",
         [&](Message& m) {
             // The value has the eight bytes an Int64 takes, so the bytes still line up and only
             // the declared type is wrong.
             replaceMember(m, "ov", {"ov", 0, 9, {0x05, 0, 0, 0, 0, 0, 0, 0}});
         }},
        {"member of kind String",
         [&](Message& m) {
             replaceMember(m, "nofw", {"nofw", 1, 8, int32Bytes(4)});
         }},
        {"no message end", [](Message& m) { m.endType = 0x0A; }},
        {"huge name length", [](Message& m) { m.className = {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'P'}; }},
        {"name length one past the input",
         [](Message& m) {
             // 71: the 70 bytes after it and one more.
             m.className = {0x47};
         }},
        // Bits above the 31st would wrap to a length of 10 if they were not refused.
        {"fifth length byte with high bits",
         [](Message& m) {
             // The fifth byte's bits start at position 28, so 0x10 there stands for 2 to the power
             // of 32, which a 32-bit sum would drop.
             m.className = {0x8A, 0x80, 0x80, 0x80, 0x10, 'P', 'l', 'a', 'y', 'e', 'r', 'D', 'a', 't', 'a'};
         }},
        {"name length of six bytes", [](Message& m) { m.className = {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}; }},
        {"library name length past the input",
         [](Message& m) {
             // Decodes to 127 + 127 * 128 + 3 * 16384 = 65535, far more than the bytes that
             // follow.
             m.libraryName = {0xFF, 0xFF, 0x03};
         }},
    };
    for (const auto& [name, change] : cases) {
        Message message;
        change(message);
        std::string why;
        // A refusal must also give a reason, so an early return in the reader that leaves the text
        // empty fails here.
        EXPECT_FALSE(readPlayerRecord(message.bytes(), &why).has_value()) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
}

}  // namespace
