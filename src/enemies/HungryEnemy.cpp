#include "enemies/HungryEnemy.h"

#include "world/Sprites.h"

HungryEnemy::HungryEnemy() { type = Sprites::HUNGRY_ENEMY; }
