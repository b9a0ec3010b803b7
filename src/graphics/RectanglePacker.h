#pragma once

#include "platform/Numbers.h"

// A rectangle placed by the packer; empty when nothing fit.
struct PackedRect {
    Int x = 0;
    Int y = 0;
    Int width = 0;
    Int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The free-rectangle packer of one texture page.
class RectanglePacker {
public:
    RectanglePacker(Int width, Int height);
    // A rectangle two pixels wider and higher than asked (a one-pixel ring
    // on every side), or an empty one when nothing fits.
    PackedRect quickInsert(Int width, Int height);
};
