#include "enemies/ChestEnemy.h"

#include "world/Sprites.h"

ChestEnemy::ChestEnemy() { type = Sprites::CHEST_ENEMY; }
