#include "enemies/Enemy_Pirate_Small.h"

#include "world/Sprites.h"

// Its row of the kinds' table (the columns are those of Enemy::Kind).
const Enemy::Kind Enemy_Pirate_Small::KIND{Sprites::ENEMY_PIRATE_SMALL, "Enemy3", "pirateCove_smallEnemy",
                                          Enemy::Skin::Own, "", 50, 75, 9, 3, 0.5, 1.0, 80, true, true};

Enemy_Pirate_Small::Enemy_Pirate_Small() : Enemy(KIND) {}

void Enemy_Pirate_Small::enemyStart() { startAs(KIND); }
