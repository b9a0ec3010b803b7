#include "levelobjects/LaserBlock.h"

#include "world/Sprites.h"

LaserBlock::LaserBlock() { type = Sprites::LASER_BLOCK; }
