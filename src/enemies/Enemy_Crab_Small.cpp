#include "enemies/Enemy_Crab_Small.h"

#include "world/Sprites.h"

// Its row of the kinds' table (the columns are those of Enemy::Kind).
const Enemy::Kind Enemy_Crab_Small::KIND{Sprites::ENEMY_CRAB_SMALL, "Enemy3", "crablantis_smallEnemy",
                                        Enemy::Skin::Fixed, "crab", 50, 75, 9, 2, 0.5, 1.0, 80, true, true};

Enemy_Crab_Small::Enemy_Crab_Small() : Enemy(KIND) {}

void Enemy_Crab_Small::enemyStart() { startAs(KIND); }
