#include "enemies/Enemy_Crab_Big.h"

#include "world/Sprites.h"

Enemy_Crab_Big::Enemy_Crab_Big() { type = Sprites::ENEMY_CRAB_BIG; }
