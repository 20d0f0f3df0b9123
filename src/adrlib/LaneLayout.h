// How both readers lay out an item for reading it in a 128-bit lane: the ID digits
// right-aligned in lane bytes 0..9 and the sub-number digits right-aligned in bytes 10..15.
#pragma once

namespace adrlib {

inline constexpr int IdSlots = 10;  // lane bytes 0..9
inline constexpr int SubSlots = 6;  // lane bytes 10..15
inline constexpr int LaneSize = 16; // IdSlots + SubSlots

} // namespace adrlib
