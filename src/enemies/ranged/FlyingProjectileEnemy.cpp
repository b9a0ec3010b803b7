#include "enemies/ranged/FlyingProjectileEnemy.h"

#include "world/Sprites.h"

FlyingProjectileEnemy::FlyingProjectileEnemy(Int /*variant*/) { type = Sprites::FLYING_PROJECTILE_ENEMY; }
