#include "enemies/Enemy_Deer_Big.h"

#include "world/Sprites.h"

// Its row of the kinds' table (the columns are those of Enemy::Kind).
const Enemy::Kind Enemy_Deer_Big::KIND{Sprites::ENEMY2, "Enemy2", "bigEnemy",
                                      Enemy::Skin::RandomDeer, "", 70, 100, 12, 5, 1.0, 0.5, 120, false, false};

Enemy_Deer_Big::Enemy_Deer_Big() : Enemy(KIND) {}

void Enemy_Deer_Big::enemyStart() { startAs(KIND); }

void Enemy_Deer_Big::enemyChangeState(Int newState, bool) {
    bigEnemyChangeState(newState, damage);
}

void Enemy_Deer_Big::enemyDie() { burst(1.5); }
