#include "enemies/Enemy_Crab_Big.h"

#include "world/Sprites.h"

// Its row of the kinds' table (the columns are those of Enemy::Kind).
const Enemy::Kind Enemy_Crab_Big::KIND{Sprites::ENEMY_CRAB_BIG, "Enemy2", "crablantis_bigEnemy",
                                      Enemy::Skin::Fixed, "crab", 60, 100, 12, 5, 1.0, 0.5, 80, true, false};

Enemy_Crab_Big::Enemy_Crab_Big() : Enemy(KIND) {}

void Enemy_Crab_Big::enemyStart() { startAs(KIND); }

void Enemy_Crab_Big::enemyChangeState(Int newState, bool) {
    bigEnemyChangeState(newState, damage);
}

void Enemy_Crab_Big::enemyDie() { burst(1.5); }
