#pragma once

#include "platform/Numbers.h"

// The level screen (stand-in: only the current area, which the pack registry
// reads to choose the tile decorations).
class Game {
public:
    static Int currentArea;
};
