#include "worldmap/MapLocation.h"

#include "world/Sprites.h"

MapLocation::MapLocation() { type = Sprites::MAP_LOCATION; }
