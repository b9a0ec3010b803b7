#include "enemies/Enemy_Crab_Small.h"

#include "world/Sprites.h"

Enemy_Crab_Small::Enemy_Crab_Small() { type = Sprites::ENEMY_CRAB_SMALL; }
