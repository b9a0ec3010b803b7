#include "enemies/Enemy_Moon_Small.h"

#include "world/Sprites.h"

Enemy_Moon_Small::Enemy_Moon_Small() { type = Sprites::ENEMY_MOON_SMALL; }
