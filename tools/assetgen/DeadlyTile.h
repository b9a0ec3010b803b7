#pragma once

// The deadly tile (id 102) of every area's terrain set, one look for all: a
// row of four spikes, yellow tips over orange and red with a dark outline,
// on a dark base in the cell's lower part. Its top stays clear: a band
// across the top of the cell is how the areas draw a floor's surface, and a
// pit that kills must not read as a floor a player can land on.
#include <cstdint>

#include "Shapes.h"
#include "platform/Bitmap.h"

namespace placeholder {

inline void deadlyTile(Bitmap& b) {
    for (int k = 0; k < 4; ++k)
        for (int y = 30; y < 80; ++y) {
            const int half = (y - 30) * 10 / 50;
            const std::uint32_t fill = y < 45 ? 0xFFD23A : y < 62 ? 0xF06A1E : 0xC8201A;
            for (int x = 20 * k + 10 - half - 1; x <= 20 * k + 10 + half + 1; ++x) {
                const bool edge = x < 20 * k + 10 - half + 1 || x > 20 * k + 10 + half - 1;
                b.setPixel(x, y, argb(edge ? 0x1C0606 : fill));
            }
        }
    b.fillRect({0, 74, 80, 6}, argb(0x1C0606));
    b.fillRect({1, 75, 78, 4}, argb(0x6A1010));
}

}  // namespace placeholder
