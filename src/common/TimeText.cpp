/*
 * Lays out a packed timestamp by cutting pieces at fixed positions and putting separators between
 * them.
 */
#include "UnitCommon.h"

namespace {

std::string_view Piece(std::string_view text, std::size_t pos, std::size_t count) {
    // A position past the end gives an empty piece, where substr would throw. Example:
    // "2017060816" gives "2017-06-08 16::".
    return pos < text.size() ? text.substr(pos, count) : std::string_view();
}

} // namespace

std::string PackTimeToStr(std::string_view time) {
    std::string out;
    out.reserve(19);
    out.append(Piece(time, 0, 4)).append("-");
    out.append(Piece(time, 4, 2)).append("-");
    out.append(Piece(time, 6, 2)).append(" ");
    out.append(Piece(time, 8, 2)).append(":");
    out.append(Piece(time, 10, 2)).append(":");
    out.append(Piece(time, 12, 2));
    return out;
}
