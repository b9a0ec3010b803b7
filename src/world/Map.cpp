#include "world/Map.h"

Int Map::place = -1;
Int Map::SCREEN_COLUMNS = 24;
Int Map::SCREEN_ROWS = 14;
Int Map::TILE_SLIME = 0;
Int Map::TILE_WATER = 0;
