#include "enemies/Enemy.h"

#include "world/Sprites.h"

Enemy::Enemy() { type = Sprites::ENEMY1; }
