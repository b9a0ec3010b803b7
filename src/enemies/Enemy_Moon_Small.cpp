#include "enemies/Enemy_Moon_Small.h"

#include "world/Sprites.h"

// Its row of the kinds' table (the columns are those of Enemy::Kind).
const Enemy::Kind Enemy_Moon_Small::KIND{Sprites::ENEMY_MOON_SMALL, "Enemy3", "smallEnemy_Moon",
                                        Enemy::Skin::Own, "", 50, 75, 9, 2, 0.5, 1.0, 80, true, true};

Enemy_Moon_Small::Enemy_Moon_Small() : Enemy(KIND) {}

void Enemy_Moon_Small::enemyStart() { startAs(KIND); }
