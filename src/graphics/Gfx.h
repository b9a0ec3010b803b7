#pragma once

#include "platform/Numbers.h"

// Alignment codes: which point of an image's or box's rectangle lies at the
// position given by the caller. Bit sets combined with |.
class Gfx {
public:
    static constexpr Int TOP = 1;
    static constexpr Int RIGHT = 2;
    static constexpr Int BOTTOM = 4;
    static constexpr Int LEFT = 8;
    static constexpr Int HCENTRE = 16;
    static constexpr Int VCENTRE = 32;
    static constexpr Int TOP_LEFT = 9;
    static constexpr Int CENTRED = 48;

    // Offset to add to x: -ceil(width / 2) for bit 16 (arithmetic shift of
    // -width), else -width for bit 2, else 0. Negated in 64 bits, so the
    // most negative width saturates instead of overflowing.
    static constexpr Int alignX(Int alignment, Int width) { return offset(alignment, width, HCENTRE, RIGHT); }
    // The same for y with bits 32 and 4.
    static constexpr Int alignY(Int alignment, Int height) { return offset(alignment, height, VCENTRE, BOTTOM); }

private:
    static constexpr Int offset(Int alignment, Int size, Int centreBit, Int edgeBit) {
        const long long negated = -static_cast<long long>(size);
        if (alignment & centreBit) return static_cast<Int>(negated >> 1);
        if (alignment & edgeBit) return negated > 2147483647LL ? 2147483647 : static_cast<Int>(negated);
        return 0;
    }
};
