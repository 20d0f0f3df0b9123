/*
 * Tests the text packet format of CommClass: a four-hex-digit command code, then fields written as
 * a four-hex-digit tag, the hex of the value and a 0xFF separator, and last a fixed six-byte
 * trailer. TMakePackage builds packets. GetPackCmd and GetPackField read them back, HexStrToStr
 * and StrToHexStr convert values, and IsValidPack checks whole packets.
 */
#include "CommClass.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Lets bytes above 0x7F be written as numbers instead of string escapes.
std::string Bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (unsigned v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

// The fixed six bytes that end every packet built here.
const std::string Trailer = Bytes({0x07, 0x03, 0x05, 0x02, 0x01, 0x06});

// Sets the command, adds the fields in the given order and returns the serialized packet.
std::string Build(int cmd, std::initializer_list<std::pair<int, std::string>> fields) {
    TMakePackage package;
    package.Cmd = cmd;
    for (const auto& [tag, value] : fields) {
        package.AddField(tag, value);
    }
    return package.GetPackage();
}

struct ExamplePacket {
    const char* name;
    std::string built;
    std::string expected;
};

TEST(PacketBuild, ExamplePacketsByteForByte) {
    const std::string gbkName = Bytes({0xCE, 0xB4, 0xC3, 0xFC, 0xC3, 0xFB, 0xB2, 0xFA, 0xC6, 0xB7});
    const ExamplePacket examples[] = {
        {"request 20, no fields", Build(20, {}), "0014" + Trailer},
        {"request 12, field 1 = 1", Build(12, {{1, "1"}}),
         "000C"
         "000131\xFF" +
             Trailer},
        {"request 7, version", Build(7, {{1, "1.0.1.2"}}),
         "0007"
         "000131"
         "2E30"
         "2E31"
         "2E32\xFF" +
             Trailer},
        {"request 9, GBK name", Build(9, {{1, gbkName}}),
         "0009"
         "0001"
         "CEB4C3FCC3FBB2FAC6B7\xFF" +
             Trailer},
    };
    // 4 code bytes plus the 6-byte trailer give 10. A field adds 4 tag bytes, two hex digits per
    // value byte and 1 separator: "1" gives 10 + 4 + 2 + 1 = 17, the 7-byte version gives 10 + 4 +
    // 14 + 1 = 29, and the 10-byte name gives 10 + 4 + 20 + 1 = 35.
    const std::size_t sizes[] = {10, 17, 29, 35};
    for (std::size_t i = 0; i < std::size(examples); ++i) {
        SCOPED_TRACE(examples[i].name);
        EXPECT_EQ(examples[i].built, examples[i].expected);
        EXPECT_EQ(examples[i].built.size(), sizes[i]);
        EXPECT_TRUE(IsValidPack(examples[i].built.data(), examples[i].built.size()));
    }
}

// New tags give 1 and then 2, a repeated tag gives -1, and the packet bytes stay the same, with
// the first value still readable.
TEST(PacketBuild, DuplicateTagIsRefusedAndFirstValueStays) {
    TMakePackage package;
    package.Cmd = 3;
    EXPECT_EQ(package.AddField(1, "a"), 1);
    EXPECT_EQ(package.AddField(2, "b"), 2);
    const std::string before = package.GetPackage();
    EXPECT_EQ(package.AddField(1, "other"), -1);
    EXPECT_EQ(package.GetPackage(), before);
    EXPECT_EQ(GetPackField(1, PackFieldList(before)), "a");
}

// Clear drops the fields but keeps Cmd, which is written as "1234" for 0x1234, and field counting
// starts again at 1.
TEST(PacketBuild, ClearKeepsCommandCode) {
    TMakePackage package;
    package.Cmd = 0x1234;
    package.AddField(1, "x");
    package.Clear();
    EXPECT_EQ(package.GetPackage(), "1234" + Trailer);
    EXPECT_EQ(package.AddField(1, "y"), 1);
}

// HexStrToStr accepts either case. With an odd length the last digit forms a byte by itself, and
// any non-hex character, even a space or byte 0xFF, makes the whole result empty.
TEST(HexText, RoundTripAndQuirks) {
    EXPECT_EQ(StrToHexStr(Bytes({0x00, 0xAB, 0xFF, 0x31})), "00ABFF31");
    struct Case {
        std::string hex;
        std::string bytes;
    };
    const Case cases[] = {
        {"", ""},
        {"00abFF31", Bytes({0x00, 0xAB, 0xFF, 0x31})},
        {"313", Bytes({0x31, 0x03})}, // odd length: last digit alone is a byte
        {"F", Bytes({0x0F})},
        {"3G", ""}, // a non-hex character empties the whole value
        {"31 2", ""},
        {"31\xFF", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(HexStrToStr(c.hex), c.bytes);
    }
}

// Only the first four characters are read, in either case; later text is ignored, and fewer than
// four characters or a non-hex digit give -1.
TEST(PacketRead, CommandCode) {
    struct Case {
        std::string text;
        int cmd;
    };
    const Case cases[] = {{"000C", 12}, {"000c", 12}, {"FFFF", 0xFFFF}, {"000", -1},
                          {"", -1},     {"00G1", -1}, {"0014rest", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetPackCmd(c.text), c.cmd);
    }
}

// Fields are written back to back; tags 10 and 11 use lower and upper case hex.
TEST(PacketRead, FieldsByTag) {
    const std::string list = "0001"
                             "31\xFF"
                             "0002\xFF"
                             "0003"
                             "313\xFF"
                             "0004"
                             "3X\xFF"
                             "000a"
                             "31\xFF"
                             "000B"
                             "3132";
    struct Case {
        std::uint16_t tag;
        std::string value;
    };
    const Case cases[] = {
        {1, "1"},
        {2, ""},                  // empty value reads like a missing field
        {3, Bytes({0x31, 0x03})}, // odd length
        {4, ""},                  // non-hex value reads as empty
        {10, ""},                 // a later tag in lower case is not found
        {11, "12"},               // the last field may lack its separator
        {5, ""},                  // missing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(GetPackField(c.tag, list), c.value);
    }
    // The first field is found in either case.
    EXPECT_EQ(GetPackField(10, "000a41\xFF"), "A");
    // An empty list gives an empty value for any tag, tag 0 included.
    EXPECT_EQ(GetPackField(1, ""), "");
    EXPECT_EQ(GetPackField(0, ""), "");
}

// The shortest valid packet is the bare command code plus the trailer, 10 bytes; one byte fewer or
// a non-hex code is rejected.
TEST(PacketCheck, ValidityRules) {
    const std::string good = "0014" + Trailer;
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    std::vector<Case> cases = {
        {"shortest", good, true},
        {"lower-case code", "000c" + Trailer, true},
        {"nine bytes", good.substr(1), false},
        {"non-hex code", "00G4" + Trailer, false},
    };
    // Starting at index 4 leaves the code alone and flips one bit in each of the six trailer
    // bytes, one packet per byte.
    for (std::size_t i = 4; i < good.size(); ++i) {
        std::string broken = good;
        broken[i] = static_cast<char>(broken[i] ^ 0x40);
        cases.push_back({"trailer byte changed", broken, false});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidPack(c.bytes.data(), c.bytes.size()), c.valid);
    }
    // A null pointer with a non-zero length is rejected.
    EXPECT_FALSE(IsValidPack(nullptr, 10));
}

} // namespace
