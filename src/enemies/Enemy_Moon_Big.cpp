#include "enemies/Enemy_Moon_Big.h"

#include "world/Sprites.h"

// Its row of the kinds' table (the columns are those of Enemy::Kind).
const Enemy::Kind Enemy_Moon_Big::KIND{Sprites::ENEMY_MOON_LARGE, "Enemy2", "bigEnemy_Moon",
                                      Enemy::Skin::Fixed, "Deer", 70, 100, 12, 5, 1.0, 0.5, 120, false, false};

Enemy_Moon_Big::Enemy_Moon_Big() : Enemy(KIND) {}

void Enemy_Moon_Big::enemyStart() { startAs(KIND); }

void Enemy_Moon_Big::enemyChangeState(Int newState, bool) {
    bigEnemyChangeState(newState, damage);
}

void Enemy_Moon_Big::enemyDie() { burst(1.5); }
