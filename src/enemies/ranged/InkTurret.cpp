#include "enemies/ranged/InkTurret.h"

#include "world/Sprites.h"

InkTurret::InkTurret(Int /*variant*/) { type = Sprites::INK_TURRET; }
