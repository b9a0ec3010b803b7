#pragma once

#include "platform/Numbers.h"

// The level grid (stand-in: only the place, the screen size in cells, which
// the start-up and the title screen set, and the slime and water tile ids,
// which the pack registry sets).
class Map {
public:
    // The current place; -1 is the menu place.
    static Int place;
    static Int SCREEN_COLUMNS;
    static Int SCREEN_ROWS;
    // Terrain tile ids of slime and water, relative to the first terrain tile.
    static Int TILE_SLIME;
    static Int TILE_WATER;
};
