#include "enemies/Enemy_Moon_Big.h"

#include "world/Sprites.h"

Enemy_Moon_Big::Enemy_Moon_Big() { type = Sprites::ENEMY_MOON_LARGE; }
