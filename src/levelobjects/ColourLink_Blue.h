#pragma once

#include "levelobjects/ColourLink.h"

// The blue pad of the colour-pattern puzzle.
class ColourLink_Blue : public ColourLink {
public:
    ColourLink_Blue();
};
