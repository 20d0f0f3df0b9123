/*
 * Converts between host values and the service records' wire bytes. Fixed records are built with
 * explicit little-endian integers and zero-padded 8-byte passwords; trade and product entries are
 * packed as text in which separator bytes inside a field are replaced by spaces, so that splitting
 * the packed text recovers the same fields and ReadProdEntry reads back what PackProdEntry wrote.
 */
#include "ServiceRecords.h"

#include "CommClass.h"
#include "GbkLiterals.h"

#include <algorithm>

namespace {

std::array<char, 8> PasswordBytes(std::string_view password) {
    std::array<char, 8> bytes{}; // zero-filled
    // Copies at most 8 bytes and the rest stays zero, so "abc" gives a, b, c and five zero bytes.
    std::copy_n(password.begin(), std::min(password.size(), bytes.size()), bytes.begin());
    return bytes;
}

// Replaces each byte of text that is one of breaks by a space.
std::string Flatten(std::string_view text, std::string_view breaks) {
    std::string out(text);
    std::replace_if(
        out.begin(), out.end(), [&](char c) { return breaks.find(c) != breaks.npos; }, ' ');
    return out;
}

} // namespace

std::int32_t LeInt32::Get() const {
    // Built with shifts, so the result does not depend on host byte order; bytes FF FF FF FF read
    // as -1.
    const std::uint32_t value = std::uint32_t{Bytes[0]} | std::uint32_t{Bytes[1]} << 8 |
                                std::uint32_t{Bytes[2]} << 16 | std::uint32_t{Bytes[3]} << 24;
    return static_cast<std::int32_t>(value);
}

void LeInt32::Set(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        // Byte i holds bits 8i to 8i+7, e.g. 0x01020304 is stored as 04 03 02 01.
        Bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

std::string_view IDTypeName(std::uint8_t code) {
    switch (code) {
    case 0:
        return gbk::AppIDType;
    case 1:
        return gbk::ProductIDType;
    case 2:
        return gbk::GatewayIDType;
    case 3:
        return gbk::ServiceIDType;
    default:
        return {};
    }
}

NewIDRec MakeNewIDRec(std::int32_t id, std::string_view password) {
    NewIDRec rec{};
    rec.ID.Set(id);
    rec.Password = PasswordBytes(password);
    return rec;
}

IDListRec MakeIDListRec(std::int32_t category, std::int32_t id, std::string_view password,
                        IDType type) {
    IDListRec rec{};
    rec.Category.Set(category);
    rec.ID.Set(id);
    rec.Password = PasswordBytes(password);
    rec.Type = static_cast<std::uint8_t>(type);
    return rec;
}

std::string PackTradeRecords(const std::vector<TradeRec>& records) {
    // The length is given explicitly; it covers both separators plus CR and LF.
    static constexpr std::string_view Breaks{"\x01\x02\r\n", 4};
    std::string out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TradeRec& rec = records[i];
        // Separators go only between records, never after the last.
        if (i > 0) {
            out.push_back(TradeRecordSeparator);
        }
        const std::string_view fields[] = {rec.Time, rec.Amount, rec.OrderNumber,
                                           rec.TransactionNumber, rec.Description};
        for (std::size_t f = 0; f < std::size(fields); ++f) {
            if (f > 0) {
                out.push_back(TradeFieldSeparator);
            }
            out.append(Flatten(fields[f], Breaks));
        }
    }
    return out;
}

std::string PackProdEntry(const ProdEntry& entry) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out = entry.Time.substr(0, 14);
    out.resize(14, '0');
    // Shifts 28 down to 0 give exactly eight hex digits, most significant first: 255 becomes
    // "000000FF".
    for (int shift = 28; shift >= 0; shift -= 4) {
        out.push_back(Digits[(entry.Number >> shift) & 0xF]);
    }
    // The reader splits at the first ":" after the number, so colons are removed from the order
    // number while the name may keep its own.
    out.append(Flatten(entry.OrderNumber, "\r\n:")).append(":");
    out.append(Flatten(entry.Name, "\r\n"));
    return out;
}

std::string PackProdEntries(const std::vector<ProdEntry>& entries) {
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            out.push_back(ProdEntrySeparator);
        }
        out.append(PackProdEntry(entries[i]));
    }
    return out;
}

ProdEntry ReadProdEntry(std::string_view entry) {
    ProdEntry out;
    // substr clamps, so an entry shorter than 14 bytes gives that whole entry as the time.
    out.Time = std::string(entry.substr(0, 14));
    const std::string_view digits = entry.size() > 14 ? entry.substr(14, 8) : std::string_view();
    // Fewer than eight digits still read their value, e.g. "FF" gives 255; a negative
    // HexDigitValue for any byte sets the number to 0.
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            out.Number = 0;
            break;
        }
        out.Number = out.Number * 16 + static_cast<std::uint32_t>(digit);
    }
    const std::string_view rest = entry.size() > 22 ? entry.substr(22) : std::string_view();
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) {
        out.Name = std::string(rest);
    } else {
        out.OrderNumber = std::string(rest.substr(0, colon));
        out.Name = std::string(rest.substr(colon + 1));
    }
    return out;
}
