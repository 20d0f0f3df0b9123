#include "TextCodec.h"

#include "CodePage.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr char16_t NoChar = 0xFFFF; // marks a sequence that is no character
constexpr char16_t Replacement = 0xFFFD;
constexpr unsigned FirstLead = 0x81;
constexpr unsigned LastLead = 0xFE;

// The UTF-16 of every one- and two-byte GBK sequence. Logs of large accounts run to
// megabytes, which iconv converts slowly, so the table is read once from GbkToUtf8 itself:
// both directions of the one conversion pair stay as they are, and FromGbk agrees with it.
struct TGbkTable {
    std::array<char16_t, 256> Single{};
    std::vector<char16_t> Pair; // (lead - FirstLead) * 256 + trail
};

// The one character of a UTF-8 text as UTF-16, or NoChar when it holds anything else.
char16_t OnlyChar(std::string_view utf8) {
    const auto byte = [&utf8](std::size_t i) {
        return static_cast<unsigned char>(utf8[i]);
    };
    char32_t c = 0;
    if (utf8.size() == 1 && byte(0) < 0x80) {
        c = byte(0);
    } else if (utf8.size() == 2 && (byte(0) & 0xE0) == 0xC0) {
        c = (char32_t{byte(0)} & 0x1F) << 6 | (byte(1) & 0x3F);
    } else if (utf8.size() == 3 && (byte(0) & 0xF0) == 0xE0) {
        c = (char32_t{byte(0)} & 0x0F) << 12 | (char32_t{byte(1)} & 0x3F) << 6 | (byte(2) & 0x3F);
    } else {
        return NoChar;
    }
    return c == Replacement ? NoChar : static_cast<char16_t>(c);
}

// The character of each sequence, converted in one call with a line break after each and
// read back between the breaks. A sequence holding a line break itself is left out as no
// character (no two-byte GBK sequence ends in the byte 0x0A).
std::vector<char16_t> ReadSequences(const std::vector<std::string>& sequences) {
    std::string joined;
    for (const std::string& sequence : sequences) {
        if (sequence.find('\n') == std::string::npos) {
            joined.append(sequence).push_back('\n');
        }
    }
    const std::string converted = GbkToUtf8(joined);
    std::string_view utf8 = converted;
    std::vector<char16_t> chars;
    for (const std::string& sequence : sequences) {
        if (sequence.find('\n') != std::string::npos) {
            chars.push_back(NoChar);
            continue;
        }
        const std::size_t end = utf8.find('\n');
        chars.push_back(OnlyChar(utf8.substr(0, end)));
        utf8.remove_prefix(end + 1);
    }
    return chars;
}

TGbkTable BuildTable() {
    TGbkTable table;
    std::vector<std::string> singles;
    for (unsigned b = 0; b < 256; ++b) {
        singles.emplace_back(1, static_cast<char>(b));
    }
    const std::vector<char16_t> single = ReadSequences(singles);
    std::copy(single.begin(), single.end(), table.Single.begin());
    table.Single['\n'] = u'\n';
    std::vector<std::string> pairs;
    for (unsigned lead = FirstLead; lead <= LastLead; ++lead) {
        for (unsigned trail = 0; trail < 256; ++trail) {
            pairs.push_back({static_cast<char>(lead), static_cast<char>(trail)});
        }
    }
    table.Pair = ReadSequences(pairs);
    return table;
}

const TGbkTable& GbkTable() {
    static const TGbkTable table = BuildTable();
    return table;
}

} // namespace

QString FromGbk(std::string_view gbk) {
    const TGbkTable& table = GbkTable();
    QString text(static_cast<qsizetype>(gbk.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    char16_t* const begin = out;
    const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
    const auto* const end = in + gbk.size();
    while (in != end) {
        const unsigned b = *in;
        if (b >= FirstLead && b <= LastLead && end - in >= 2) {
            const char16_t c = table.Pair[(b - FirstLead) * 256 + in[1]];
            if (c != NoChar) {
                *out++ = c;
                in += 2;
                continue;
            }
        }
        // A byte that starts no character here: as iconv, replace it and go on with the next.
        const char16_t c = table.Single[b];
        *out++ = c != NoChar ? c : Replacement;
        ++in;
    }
    text.truncate(out - begin);
    return text;
}

std::string ToGbk(const QString& text) {
    return Utf8ToGbk(text.toStdString());
}
