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
    // -width), else -width for bit 2, else 0.
    static constexpr Int alignX(Int alignment, Int width) {
        if (alignment & HCENTRE) return (-width) >> 1;
        if (alignment & RIGHT) return -width;
        return 0;
    }
    // The same for y with bits 32 and 4.
    static constexpr Int alignY(Int alignment, Int height) {
        if (alignment & VCENTRE) return (-height) >> 1;
        if (alignment & BOTTOM) return -height;
        return 0;
    }
};
