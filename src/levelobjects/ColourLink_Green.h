#pragma once

#include "levelobjects/ColourLink.h"

// The green pad of the colour-pattern puzzle.
class ColourLink_Green : public ColourLink {
public:
    ColourLink_Green();
};
