/*
 * Builds and reads protocol packets as text. A packet is a 4-digit hex command, then fields, then
 * PackTrailer. Each field is a 4-digit hex tag followed by the value's bytes as upper-case hex,
 * and each field ends with FieldSeparator. TMakePackage collects fields and GetPackage joins them.
 * IsValidPack, PackFieldList and GetPackField take a received packet apart, and HexStrToStr turns
 * a value back into bytes.
 */
#include "CommClass.h"

#include <array>

namespace {

constexpr std::array<char, 16> HexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// High nibble first, with bits above 16 dropped: 0x1A gives "001A".
void AppendHex4(std::string& out, unsigned value) {
    for (int shift = 12; shift >= 0; shift -= 4) {
        out.push_back(HexDigits[(value >> shift) & 0xF]);
    }
}

std::string Hex4(unsigned value) {
    std::string out;
    AppendHex4(out, value);
    return out;
}

} // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

int TMakePackage::AddField(int tag, std::string_view value) {
    std::string entry = Hex4(static_cast<unsigned>(tag) & 0xFFFF);
    for (const auto& existing : entries) {
        // A repeated tag is refused with -1 and the first value is kept; otherwise the count of
        // fields so far is returned.
        if (existing.compare(0, 4, entry) == 0) {
            return -1;
        }
    }
    entry += StrToHexStr(value);
    entries.push_back(std::move(entry));
    return static_cast<int>(entries.size());
}

std::string TMakePackage::GetPackage() const {
    std::size_t size = MinPackSize;
    for (const auto& entry : entries) {
        // One more byte for each entry's separator.
        size += entry.size() + 1;
    }
    std::string packet;
    packet.reserve(size);
    AppendHex4(packet, static_cast<unsigned>(Cmd) & 0xFFFF);
    for (const auto& entry : entries) {
        packet += entry;
        packet.push_back(FieldSeparator);
    }
    packet += PackTrailer;
    return packet;
}

std::string StrToHexStr(std::string_view text) {
    std::string hex;
    hex.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        hex.push_back(HexDigits[byte >> 4]);
        hex.push_back(HexDigits[byte & 0xF]);
    }
    return hex;
}

std::string HexStrToStr(std::string_view hex) {
    std::string bytes;
    bytes.reserve((hex.size() + 1) / 2);
    std::size_t i = 0;
    for (; i + 1 < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i]);
        const int low = HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            // Any non-hex character empties the whole value rather than cutting it short.
            return {};
        }
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    // An odd last digit becomes a byte of its own: "41A" gives 'A' and then byte 10.
    if (i < hex.size()) {
        const int last = HexDigitValue(hex[i]);
        if (last < 0) {
            return {};
        }
        bytes.push_back(static_cast<char>(last));
    }
    return bytes;
}

int GetPackCmd(std::string_view text) {
    if (text.size() < 4) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

std::string GetPackField(std::uint16_t tag, std::string_view fieldList) {
    std::size_t valueStart = 0;
    // The first field has no separator before its tag, so it is matched at the start; later fields
    // are found as separator plus tag.
    if (GetPackCmd(fieldList) == tag) {
        valueStart = 4;
    } else {
        std::string marker(1, FieldSeparator);
        AppendHex4(marker, tag);
        const std::size_t found = fieldList.find(marker);
        if (found == std::string_view::npos) {
            // A missing tag gives an empty value, the same as an empty field.
            return {};
        }
        valueStart = found + marker.size();
    }
    std::string_view rest = fieldList.substr(valueStart);
    return HexStrToStr(rest.substr(0, rest.find(FieldSeparator)));
}

bool IsValidPack(const char* data, std::size_t count) {
    if (data == nullptr || count < MinPackSize) {
        return false;
    }
    const std::string_view packet(data, count);
    // Only the command digits and the trailer are checked, not the fields between them.
    return GetPackCmd(packet) >= 0 && packet.substr(count - PackTrailer.size()) == PackTrailer;
}

std::string_view PackFieldList(std::string_view packet) {
    if (packet.size() < MinPackSize) {
        return {};
    }
    // The list is the packet without its 4 command digits and without MinPackSize - 4 bytes at the
    // end; a packet of exactly MinPackSize gives an empty list.
    return packet.substr(4, packet.size() - MinPackSize);
}
