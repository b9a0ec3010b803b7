#include "effects/TileDecoration.h"

#include "world/Sprites.h"

TileDecoration::TileDecoration() { type = Sprites::TILE_DECORATION; }
