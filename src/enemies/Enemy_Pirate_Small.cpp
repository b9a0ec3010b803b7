#include "enemies/Enemy_Pirate_Small.h"

#include "world/Sprites.h"

Enemy_Pirate_Small::Enemy_Pirate_Small() { type = Sprites::ENEMY_PIRATE_SMALL; }
