// How both readers lay out an item for reading it in a 128-bit lane: the ID digits
// right-aligned in lane bytes 0..9 and the sub-number digits right-aligned in bytes 10..15.
#pragma once

namespace adrlib {

inline constexpr int IdSlots = 10;  // lane bytes 0..9
inline constexpr int SubSlots = 6;  // lane bytes 10..15
inline constexpr int LaneSize = 16; // IdSlots + SubSlots

// A lane's digits are read in pairs (pair i = lane bytes 2i, 2i + 1), and the pairs weighed in
// 32-bit sums: the ID as d0 = digits 0-3, d1 = 4-7, d2 = 8-9, and the sub-number as e2 = digits
// 10-11 times 100, e3 = 12-15. Those sums, packed to 16 bits, are weighed once more into
// c0 = d0 d1, c1 = d2 and c3 = the sub-number; the ID is then c0 * 100 + c1.
struct alignas(16) LaneWeights {
    short words[8];
};
inline constexpr LaneWeights IdWeights{{100, 1, 100, 1, 1, 0, 0, 0}};       // d0, d1, d2
inline constexpr LaneWeights SubWeights{{0, 0, 0, 0, 0, 100, 100, 1}};      // e2, e3
inline constexpr LaneWeights PackedWeights{{10000, 1, 1, 0, 0, 0, 100, 1}}; // c0, c1, c3

} // namespace adrlib
