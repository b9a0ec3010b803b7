#pragma once

#include "platform/Numbers.h"

// The level grid (stand-in: only the place and the screen size in cells,
// which the start-up and the title screen set).
class Map {
public:
    // The current place; -1 is the menu place.
    static Int place;
    static Int SCREEN_COLUMNS;
    static Int SCREEN_ROWS;
};
