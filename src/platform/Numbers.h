#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

// The game's two number types: every position, speed and timer fraction is a
// Float (double); counters, ids and indices are 32-bit Ints.
using Float = double;
using Int = std::int32_t;

// The one checked conversion from Float to Int, used for every value read
// from a file or computed from floats: the value is truncated toward zero,
// NaN gives 0 and values outside the Int range saturate. Inline: the grid
// and box tests of every object call it several times a frame.
inline Int toInt(Float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<Float>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value <= static_cast<Float>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

// Rounded down (floor), then converted with toInt.
Int floorToInt(Float value);

// The whole number at the start of a text, as the game's data files write
// them: leading blanks, an optional sign, then decimal digits up to the first
// other character (what follows is ignored). Nothing when there are no
// digits; values beyond the Int range saturate.
std::optional<Int> parseLeadingInt(std::string_view text);
