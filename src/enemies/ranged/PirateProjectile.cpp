#include "enemies/ranged/PirateProjectile.h"

#include "world/Sprites.h"

PirateProjectile::PirateProjectile() { type = Sprites::PIRATE_PROJECTILE; }
