#include "enemies/WallCrab.h"

#include "world/Sprites.h"

WallCrab::WallCrab() { type = Sprites::WALL_CRAB; }
