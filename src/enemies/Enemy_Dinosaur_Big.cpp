#include "enemies/Enemy_Dinosaur_Big.h"

#include "world/Sprites.h"

// Its row of the kinds' table (the columns are those of Enemy::Kind).
const Enemy::Kind Enemy_Dinosaur_Big::KIND{Sprites::ENEMY_DINOSAUR_LARGE, "Enemy4", "wastelands_bigEnemy",
                                          Enemy::Skin::Fixed, "dino", 70, 100, 12, 5, 1.0, 0.4, 120, false, false};

Enemy_Dinosaur_Big::Enemy_Dinosaur_Big() : Enemy(KIND) {}

void Enemy_Dinosaur_Big::enemyStart() { startAs(KIND); }

void Enemy_Dinosaur_Big::enemyChangeState(Int newState, bool) {
    bigEnemyChangeState(newState, damage);
}

void Enemy_Dinosaur_Big::enemyDie() { burst(1.5); }
