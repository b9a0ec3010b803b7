#include "enemies/Enemy_Pirate_Big.h"

#include "world/Sprites.h"

Enemy_Pirate_Big::Enemy_Pirate_Big() { type = Sprites::ENEMY_PIRATE_LARGE; }
