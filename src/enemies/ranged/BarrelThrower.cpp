#include "enemies/ranged/BarrelThrower.h"

#include "world/Sprites.h"

BarrelThrower::BarrelThrower(Int /*variant*/) { type = Sprites::BARREL_THROWER; }
