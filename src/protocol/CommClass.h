// The service packet: a 4-hex-digit command code, tagged fields whose values travel as
// upper-case hex text each closed by 0xFF, and a fixed 6-byte trailer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The fixed end of every service packet.
inline constexpr std::string_view PackTrailer{"\x07\x03\x05\x02\x01\x06", 6};
// A packet with no fields: the command code and the trailer.
inline constexpr std::size_t MinPackSize = 4 + PackTrailer.size();
inline constexpr char FieldSeparator = '\xFF';

// Builds one request at a time; the main window keeps a single instance and reuses it.
class TMakePackage {
public:
    TMakePackage() = default; // Create: no entries, Cmd 0

    // Removes all entries; Cmd keeps its value.
    void Clear() { entries.clear(); }

    // Appends the field and returns the new number of entries, or -1 (adding nothing)
    // when an entry with this tag is already present.
    int AddField(int tag, std::string_view value);

    // Cmd as 4 hex digits, each entry followed by 0xFF, then the trailer.
    std::string GetPackage() const;

    std::int32_t Cmd = 0;

private:
    std::vector<std::string> entries; // tag digits followed by the value's hex text
};

// The value of a hex digit in either case (0 to 15), or -1 for any other character.
int HexDigitValue(char c);

// Two upper-case hex digits per byte.
std::string StrToHexStr(std::string_view text);

// Pairs of hex digits (either case) to bytes; an odd last digit gives one more byte with its
// value. Empty when the text holds anything but hex digits.
std::string HexStrToStr(std::string_view hex);

// The first 4 characters read as hex digits, or -1 when there are fewer or one is no digit.
int GetPackCmd(std::string_view text);

// The decoded value of the field with this tag in a field list; empty when it is missing.
// The first field is found by its tag in either case, later ones only in upper case.
std::string GetPackField(std::uint16_t tag, std::string_view fieldList);

// At least 10 bytes, a hex command code and the trailer at the end; fields are not examined.
bool IsValidPack(const char* data, std::size_t count);

// The field list of a valid packet: everything between command code and trailer.
std::string_view PackFieldList(std::string_view packet);
